// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "pose/frame.h"
#include "pose/vec3.h"

#include <cstdint>

// Where one limb's end goes during the transition from a frame to the next,
// as playback moves it: the same blend, half cycles and easing.

constexpr int kMotionPathSegments = 48;   // of the line, at equal blend factors
constexpr int kMotionPathTicks = 10;      // marks at equal times: tenths of the interval

struct MotionPath {
    // The end at blend factors 0, 1/48, ..., 1: every half cycle, forward or
    // back, runs along this line.
    Vec3 line[kMotionPathSegments + 1];
    // The end at times 0, interval/10, ..., interval, and the blend factor
    // playback has then.
    Vec3 ticks[kMotionPathTicks + 1];
    float tickFactors[kMotionPathTicks + 1];
    // The way is the long way round: the limb or one it hangs from turns
    // more than a half turn (anim/long_turns.h).
    bool turnsLong = false;
};

// The blend factor playback has at `fraction` (0 to 1) of frame `frame`'s
// interval: 2 * frequency - 1 half cycles, alternately forward and back,
// each eased by the frame's easing. A frequency below 1, which makes
// playback flicker between the two poses, counts as 1.
float transitionFactorAt(const Frame& frame, double fraction);

// The path of limb `limb`'s end from frame `frame` on. Playback holds the last
// frame's pose until it jumps back to frame 0, so that frame's path stays
// where the end is. The document is not changed.
MotionPath motionPath(const FrameSequence& sequence, std::int32_t frame, std::int32_t limb);
