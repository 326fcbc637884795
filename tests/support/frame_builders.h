// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Animations for tests that need a document or a file but not particular
// poses.

#include "anim/frame_sequence.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// One standing frame per interval, in order: the intervals tell the frames,
// and an animation made so, apart.
inline FrameSequence standingSequence(const std::vector<std::int32_t>& intervals) {
    FrameSequence sequence;
    for (std::int32_t interval : intervals) {
        Frame frame = standingFrame();
        frame.interval = interval;
        sequence.append(frame);
    }
    return sequence;
}

// Saves `sequence` as `path`; a failure fails the test with the reason.
inline void saveAnimation(const FrameSequence& sequence, const std::string& path) {
    Outcome status;
    ASSERT_EQ(sequence.save(path.c_str(), &status), 0) << describe(status);
}
