// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"

#include <cstdint>

// Forward kinematics: the joint positions of limbs 1 to 13 from their
// orientations and lengths, over the fixed skeleton (the frame's own parent
// fields are not read). ORIGIN's position is neither read nor written.
void solvePose(Frame& frame);

// Adds the increments to limb `limb` and rebuilds its orientation. With
// alterChildren the angle increments (not the length) go depth first to every
// descendant along the frame's own children lists; a limb listed among its
// own children (ORIGIN) is not walked again.
void adjustLimb(Frame& frame, std::int32_t limb, float dXY, float dYZ, float dZX, float dLength,
                std::int32_t alterChildren);
