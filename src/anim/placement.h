// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"
#include "pose/vec3.h"

// Where a figure stands in the scene in one frame. The figure is solved as
// always (ORIGIN at (0, 0, 0), its own kinematics untouched); only then are
// its joints turned by `facing` about the vertical axis through ORIGIN and
// moved by the position.
//
// Conventions:
// - Position in model units, y up, as the joints are.
// - Facing in radians, the unit the animation file stores angles in (the
//   panel shows tenths of a degree, as for the angles). It turns about +y
//   right-handedly, as a limb's angle ZX does: a positive facing takes +x
//   towards -z, a facing of pi/2 takes (1, 0, 0) to (0, 0, -1).
// - Every field zero places nothing: the joints keep every bit.
struct Placement {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float facing = 0.0f;
};

// True when every field is zero (either sign): such a placement leaves the
// figure where its own kinematics put it.
bool isZeroPlacement(const Placement& placement);

// Each field straight from `from` to `to` at t, with the limbs' blend factor
// and the limbs' arithmetic: (1 - t) * from + t * to. The facing too, not by
// the shorter way round, so a turn of 2 pi between two frames is a full turn.
Placement blendPlacement(const Placement& from, const Placement& to, float t);

// The scene positions of a solved frame's 14 joints (ORIGIN included), by
// LimbId. Computes in double and rounds each coordinate to float32; a zero
// facing skips the turn and a zero coordinate the move, so a zero placement
// copies every bit.
void placeJoints(const Frame& solved, const Placement& placement, Vec3 (&placed)[kLimbCount]);
