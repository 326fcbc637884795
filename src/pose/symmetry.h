// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"
#include "pose/rig.h"

// Left and right of the figure, reflected across its middle plane x = 0
// (the figure faces +z, so +x is its left).

enum class BodySide { Right, Left };

// The limb on the other side of the body; a limb on the middle is its own.
LimbId mirrorPartner(std::int32_t limb);

// Swaps left and right: every limb takes its partner's angles reflected and
// its partner's length, so each solved joint is its partner's reflected.
// ORIGIN, which nothing moves, keeps its values.
void mirrorPose(Frame& frame);

// The limbs of the other side become the reflection of `from`'s limbs; the
// limbs of `from` and of the middle keep their values.
void copySide(Frame& frame, BodySide from);

// The partner of `limb` becomes `limb` reflected, as copySide makes it; a
// limb on the middle changes nothing.
void mirrorOntoPartner(Frame& frame, std::int32_t limb);
