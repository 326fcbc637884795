// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"

#include <cstdint>

// A pose from the Pose menu put on a frame. A pose is how the limbs turn:
// the frame takes its angles and keeps its own lengths, so a figure of its
// own proportions keeps them, and its transition (interval, frequency,
// easing). ORIGIN, which nothing turns, keeps its values.

// Limbs TORSO to FEETL take `pose`'s angles; `mirrored` then swaps left and
// right as mirrorPose does.
void takePose(Frame& frame, const Frame& pose, bool mirrored);

// Limb `limb` (TORSO to FEETL) and every limb below it take the angles of
// `pose`, or of `pose` mirrored; the other limbs keep theirs.
void takeLimbPose(Frame& frame, const Frame& pose, std::int32_t limb, bool mirrored);

// Whether `limb` is `ancestor` or hangs from it, through the fixed rig.
bool isInSubtree(std::int32_t limb, std::int32_t ancestor);
