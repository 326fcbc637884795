// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/frame_sequence.h"

#include "pose/kinematics.h"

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
}

void FrameSequence::eraseAt(std::int32_t i) {
    frames.erase(frames.begin() + i);
    if (i <= preparedFrame_) forgetPreparation();
}

void FrameSequence::assignAt(std::int32_t i, const Frame& source) {
    frames[i] = source;
    if (i == preparedFrame_) forgetPreparation();
}

void FrameSequence::clear() {
    frames.clear();
    forgetPreparation();
}

std::int64_t FrameSequence::totalDuration() const {
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i + 1 < count(); ++i) sum += frames[i].interval;
    return sum;
}

void FrameSequence::rebuildHierarchy(const std::int32_t (&parents)[kLimbCount]) {
    for (Frame& frame : frames) ::rebuildHierarchy(frame, parents);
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
