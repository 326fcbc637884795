// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "pose/frame.h"
#include "pose/vec3.h"

#include <cstdint>

// The box the environment walls are drawn on: the extent of one pose's
// joints, grown by a margin on every side.
struct EnvironmentBounds {
    Vec3 min;
    Vec3 max;
};

// The box around the solved joints of `frame` (those at infinity left out).
EnvironmentBounds environmentAround(const Frame& frame);

// The box around frame `index` of `sequence`, solved on a copy: the
// document is not changed. Outside the sequence, the box of no joints.
EnvironmentBounds environmentOf(const FrameSequence& sequence, std::int32_t index);
