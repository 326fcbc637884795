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

// Exactly the bytes save writes for `sequence`, into `bytes`, whose storage
// is reused from one call to the next.
void encodeAnimation(const FrameSequence& sequence, std::vector<unsigned char>& bytes);

// Makes the `size` bytes at `data` the whole contents of the file `name`,
// as safely as save does (anim/safe_replace.h). Returns 0, or -1 with the
// reason in *status.
std::int32_t saveBytes(const char* name, const unsigned char* data, std::size_t size, Outcome* status);
