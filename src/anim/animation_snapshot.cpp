// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/animation_snapshot.h"

#include "anim/animation_bytes.h"

#include <algorithm>
#include <thread>

void AnimationSnapshot::begin(const FrameSequence& sequence) {
    sequence_ = &sequence;
    frames_ = sequence.count();
    blocks_ = (frames_ + kBlockFrames - 1) / kBlockFrames;
    size_ = animationFileSize(frames_);
    if (size_ > capacity_) {
        bytes_.reset(new unsigned char[size_]);
        capacity_ = size_;
    }
    encodeFrameCount(frames_, bytes_.get());
    if (blocks_ > stateCapacity_) {
        states_.reset(new std::atomic<std::uint8_t>[std::size_t(blocks_)]);
        stateCapacity_ = blocks_;
    }
    for (std::int32_t b = 0; b < blocks_; ++b) states_[b].store(kUnmade, std::memory_order_relaxed);
}

// The claim makes one thread the block's maker; its release store of kMade
// orders the reads of the block's frames before any change the owner makes
// after seeing it, and the bytes before the writer's reading of them.
void AnimationSnapshot::makeBlock(std::int32_t block) {
    std::uint8_t expected = kUnmade;
    if (!states_[block].compare_exchange_strong(expected, kMaking, std::memory_order_acquire)) return;
    const std::int32_t first = block * kBlockFrames;
    const std::int32_t count = std::min(kBlockFrames, frames_ - first);
    encodeRecords(*sequence_, first, count, bytes_.get() + animationFileSize(first));
    states_[block].store(kMade, std::memory_order_release);
}

// A block takes a fraction of a millisecond; yielding beats sleeping.
void AnimationSnapshot::waitForBlock(std::int32_t block) const {
    while (states_[block].load(std::memory_order_acquire) != kMade) std::this_thread::yield();
}

void AnimationSnapshot::makeAll() {
    for (std::int32_t b = 0; b < blocks_; ++b) makeBlock(b);
    for (std::int32_t b = 0; b < blocks_; ++b) waitForBlock(b);
}

void AnimationSnapshot::secure(std::int32_t first, std::int32_t count) {
    if (count <= 0 || frames_ == 0) return;
    const std::int32_t from = std::max(0, first) / kBlockFrames;
    const std::int32_t to = std::min(blocks_ - 1, (first + count - 1) / kBlockFrames);
    for (std::int32_t b = from; b <= to; ++b) makeBlock(b);
    for (std::int32_t b = from; b <= to; ++b) waitForBlock(b);
}
