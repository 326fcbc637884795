// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An animation file made in memory first and written later, for a copy of
// the document that is put on disk while editing goes on.

#include "anim/frame_sequence.h"
#include "anim/outcome.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The length of the file of `frames` frames, which is also the offset of
// the record of frame `frames` in a longer one.
std::size_t animationFileSize(std::int32_t frames);
// The frame count the file starts with, at `out`.
void encodeFrameCount(std::int32_t frames, unsigned char* out);
// The records of frames first to first + count - 1, one after another from
// `out` on: the file's bytes from offset animationFileSize(first).
void encodeRecords(const FrameSequence& sequence, std::int32_t first, std::int32_t count, unsigned char* out);

// A record's two parts, as a scene file keeps them apart: the timing (its
// first 9 bytes) and the 14 limb blocks (the 224 after them).
constexpr std::size_t kTimingBytes = 9;
constexpr std::size_t kLimbBlocksBytes = 224;
void encodeTiming(const Frame& frame, unsigned char* out);
void decodeTiming(const unsigned char* in, Frame& frame);
void encodeLimbBlocks(const Frame& frame, unsigned char* out);
// False when an angle or a length is NaN or infinite (all are read the same).
bool decodeLimbBlocks(const unsigned char* in, Frame& frame);

// Exactly the bytes save writes for `sequence`, into `bytes`, whose storage
// is reused from one call to the next.
void encodeAnimation(const FrameSequence& sequence, std::vector<unsigned char>& bytes);

// Makes the `size` bytes at `data` the whole contents of the file `name`,
// as safely as save does (storage/safe_replace.h). Returns 0, or -1 with the
// reason in *status.
std::int32_t saveBytes(const char* name, const unsigned char* data, std::size_t size, Outcome* status);
