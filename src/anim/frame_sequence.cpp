// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/frame_sequence.h"

#include "pose/kinematics.h"
#include "pose/orientation_builder.h"
#include "storage/parallel_ranges.h"

#include <algorithm>
#include <utility>

void FrameSequence::append(const Frame& frame) {
    // The frame that was last was prepared to hold its pose; it now has a
    // successor to move to.
    if (preparedFrame_ == count() - 1) forgetPreparation();
    // `frame` may be one of ours, freed when the storage grows.
    const std::int32_t interval = frame.interval;
    frames.push_back(frame);
    intervalSum_ += interval;
}

void FrameSequence::appendCopyOfLast() {
    // An empty document (a failed load) has no last frame to copy: New Frame
    // then starts from the all-zero frame.
    if (frames.empty()) {
        frames.emplace_back();
        return;
    }
    // push_back of an element of the same vector would read freed storage
    // when it grows; copy first.
    const Frame last = frames.back();
    frames.push_back(last);
    intervalSum_ += last.interval;
}

void FrameSequence::insertAt(std::int32_t i, const Frame& frame) {
    // The frame may be one of ours, which the insertion moves.
    const Frame copy = frame;
    replaceWithBlank(i, 0, 1);
    frames[i] = copy;
    intervalSum_ += copy.interval;
}

void FrameSequence::replaceWithBlank(std::int32_t first, std::int32_t removed, std::int32_t inserted) {
    // Replaced or moved, or the last frame gains a successor.
    const bool unprepared = (first <= preparedFrame_ && (preparedFrame_ < first + removed || removed != inserted)) ||
                            (first == count() && preparedFrame_ == count() - 1 && inserted > 0);
    const auto begin = frames.begin() + first;
    for (auto frame = begin; frame != begin + removed; ++frame) intervalSum_ -= frame->interval;
    const std::int32_t kept = removed < inserted ? removed : inserted;
    std::fill(begin, begin + kept, Frame{});
    if (removed > inserted) {
        frames.erase(begin + kept, begin + removed);
    } else if (inserted > removed) {
        frames.insert(begin + kept, std::size_t(inserted - removed), Frame{});
    }
    if (unprepared) forgetPreparation();
}

void FrameSequence::eraseAt(std::int32_t i) {
    intervalSum_ -= frames[i].interval;
    frames.erase(frames.begin() + i);
    if (i <= preparedFrame_) forgetPreparation();
}

void FrameSequence::moveFrame(std::int32_t from, std::int32_t to) {
    if (from == to) return;
    const std::int32_t low = from < to ? from : to;
    const std::int32_t high = from < to ? to : from;
    const auto begin = frames.begin();
    if (from < to) {
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    } else {
        std::rotate(begin + to, begin + from, begin + from + 1);
    }
    // The frame before the run now moves towards another successor.
    if (preparedFrame_ >= low - 1 && preparedFrame_ <= high) forgetPreparation();
}

void FrameSequence::assignAt(std::int32_t i, const Frame& source) {
    intervalSum_ += std::int64_t(source.interval) - frames[i].interval;
    frames[i] = source;
    if (i == preparedFrame_) forgetPreparation();
}

void FrameSequence::assignAll(FrameList replacement) {
    frames = std::move(replacement);
    intervalSum_ = 0;
    for (const Frame& frame : frames) intervalSum_ += frame.interval;
    forgetPreparation();
}

void FrameSequence::clear() {
    frames.clear();
    intervalSum_ = 0;
    forgetPreparation();
}

void FrameSequence::setInterval(std::int32_t i, std::int32_t milliseconds) {
    intervalSum_ += std::int64_t(milliseconds) - frames[i].interval;
    frames[i].interval = milliseconds;
}

namespace {

struct HierarchyWork {
    Frame* frames;
    const std::int32_t (&parents)[kLimbCount];
};

// A builder of its own for each range: it reuses what consecutive frames
// share, so results do not depend on where the ranges begin.
void buildRange(void* context, std::size_t begin, std::size_t end) {
    const HierarchyWork& work = *static_cast<const HierarchyWork*>(context);
    OrientationBuilder orientations;
    for (std::size_t k = begin; k < end; ++k) {
        linkHierarchy(work.frames[k], work.parents);
        orientations.build(work.frames[k]);
    }
}

// About a millisecond of work: below that a thread costs more than it saves.
constexpr std::size_t kFramesPerThread = 4096;

}  // namespace

void FrameSequence::rebuildHierarchy(const std::int32_t (&parents)[kLimbCount]) {
    // A long document's frames are shared out among threads.
    HierarchyWork work{frames.data(), parents};
    forEachRange(frames.size(), kFramesPerThread, kMaxRangeThreads, buildRange, &work);
    for (int i = 0; i < kLimbCount; ++i) blendFrame.limbs[i].parent = parents[i];
    forgetPreparation();
}

void FrameSequence::solveFrame(std::int32_t i) { solvePose(frames[i]); }

Frame& FrameSequence::solveBlendFrame() {
    solvePose(blendFrame);
    return blendFrame;
}

void FrameSequence::adjustLimb(std::int32_t frame, std::int32_t limb, float dXY, float dYZ,
                               float dZX, float dLength, std::int32_t alterChildren) {
    ::adjustLimb(frames[frame], limb, dXY, dYZ, dZX, dLength, alterChildren);
    if (frame == preparedFrame_) forgetPreparation();
}
