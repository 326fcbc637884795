// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"

#include <cstdint>

// Back to the standing pose (standingFrame), the frame the editor starts from
// when no animation can be read.

// Limb `limb` (TORSO to FEETL) takes the standing pose's angles and length.
// With alterChildren its descendants turn by the same angle increments, as
// an edit of the limb in the panel would turn them.
void resetLimb(Frame& frame, std::int32_t limb, std::int32_t alterChildren);

// Every limb takes the standing pose; the transition (interval, frequency,
// easing) is kept.
void resetPose(Frame& frame);
