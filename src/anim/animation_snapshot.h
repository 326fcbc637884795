// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// The bytes of an animation file for a document as it was at one moment,
// made a block of frames at a time by whichever of two threads comes first:
// a writing thread makes them while the document's owner (the main loop)
// goes on drawing the document, and before the owner changes frames it makes
// or waits for just their blocks. So the owner never waits for the whole
// document, only for the block being made when its change comes.
class AnimationSnapshot {
public:
    static constexpr std::int32_t kBlockFrames = 512;

    // Owner, while no thread makes blocks: the bytes are to be those of
    // `sequence` as it is now. Every block is still to be made.
    void begin(const FrameSequence& sequence);
    // Either thread: makes every block not made yet, then waits for those
    // the other thread is making. The bytes are complete when it returns.
    void makeAll();
    // Owner, before frames first to first + count - 1 change in place: their
    // blocks are made (or waited for) first. A change that adds, removes or
    // moves frames secures all of them.
    void secure(std::int32_t first, std::int32_t count);
    void secureAll() { secure(0, frames_); }

    const unsigned char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }

private:
    enum BlockState : std::uint8_t { kUnmade, kMaking, kMade };

    void makeBlock(std::int32_t block);
    void waitForBlock(std::int32_t block) const;

    const FrameSequence* sequence_ = nullptr;
    std::int32_t frames_ = 0;
    std::int32_t blocks_ = 0;
    // Not a vector: its resize would write the whole file's bytes once more
    // on the owner's thread, and fault in every page there.
    std::unique_ptr<unsigned char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<std::atomic<std::uint8_t>[]> states_;
    std::int32_t stateCapacity_ = 0;
};
