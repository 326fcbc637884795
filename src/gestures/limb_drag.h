// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/placement.h"
#include "gestures/screen_camera.h"
#include "pose/frame.h"
#include "pose/vec3.h"

#include <cstdint>

// The increments of angleXY and angleZX, the two angles that move a limb's
// end (angleYZ only twists it about itself at rest), that point the limb
// along `direction`. Of all the solutions the one with the smallest
// increments, each within [-pi, pi], so an angle never wraps: it runs on past
// +-180 degrees in the direction turned. A direction the limb cannot reach
// with its angleYZ gives the nearest reachable one; a zero one, no turn.
struct LimbTurn {
    float dXY = 0.0f;
    float dZX = 0.0f;
};
LimbTurn turnToward(const Limb& limb, const Vec3& direction);

// The limb's direction from its angles (forward kinematics of one limb).
Vec3 limbDirection(float angleXY, float angleYZ, float angleZX);

// A drag of limb `limb`'s end to window point (x, y): the turn about its
// start joint that points it at the point under the pointer in the plane
// through that joint facing the camera. The frame's joints must be solved.
LimbTurn dragLimbEnd(const Frame& frame, std::int32_t limb, const ScreenCamera& camera, double x, double y);

// Shift+drag: the length increment that puts the limb's end, along its
// present direction, nearest the point under the pointer in that plane; the
// length does not go below 0.
float stretchLimbEnd(const Frame& frame, std::int32_t limb, const ScreenCamera& camera, double x, double y);

// The point under window point (x, y) in the plane facing the camera through
// joint `joint` of `frame` placed by `placement`, in the figure's own
// coordinates.
Vec3 pointerInFigure(const Frame& frame, const Placement& placement, std::int32_t joint, const ScreenCamera& camera,
                     double x, double y);

// The same drags of a figure the scene places: `frame` solved as its own
// kinematics put it, the pointer's point taken back from where `placement`
// puts the figure, so the end follows the pointer whatever the facing.
LimbTurn dragPlacedLimbEnd(const Frame& frame, const Placement& placement, std::int32_t limb,
                           const ScreenCamera& camera, double x, double y);
float stretchPlacedLimbEnd(const Frame& frame, const Placement& placement, std::int32_t limb,
                           const ScreenCamera& camera, double x, double y);
