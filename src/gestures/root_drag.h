// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gestures/screen_camera.h"
#include "pose/vec3.h"

// The root handle of the selected figure: a press on it, and how each step of
// its drag moves or turns the figure.
//
// Conventions:
// - `root` is the figure's ORIGIN where the scene places it (model units,
//   y up); window points are ScreenCamera's (pixels, y down).
// - A drag step goes from the pointer's previous window point to its present
//   one and gives a change the commands add (editing/placement_commands.h),
//   so a drag's steps add up to the move from its first point to its last.
// - Over the ground (a plain drag): the root moves as the points under the
//   two window points do on the horizontal plane through it, so the spot of
//   the ground under the pointer stays under it. Where the eye sees that plane
//   within kLeastGroundAngle of edge-on, at the root or along either ray, or
//   a ray meets it behind the eye, depth cannot be read from the pointer: the
//   move is then the horizontal part of the pointer's motion in the plane
//   through the root that faces the camera (sideways as the eye sees it;
//   pointer motion up and down moves nothing), never a leap to the horizon.
// - Up and down (Shift+drag): screen up is +y, a pixel being the length a
//   pixel covers at the root's depth; nothing while the root is not in front
//   of the eye.
// - Turning (Ctrl+drag): kFacingPerPixel radians of facing for each pixel
//   the pointer moves to the right, the vertical motion ignored. A positive
//   facing takes +x towards -z (anim/placement.h), so the side of the figure
//   nearer a level eye follows the pointer, as a turntable grabbed there.

// Pixels from the root within which a press takes the handle; it wins over
// the limbs there.
constexpr double kRootPickRadius = 8.0;
// Radians, about 5 degrees.
constexpr double kLeastGroundAngle = 0.0873;
// Radians per pixel: a full turn over about 630 pixels.
constexpr double kFacingPerPixel = 0.01;

// Whether window point (x, y) lies within kRootPickRadius of where the root
// shows.
bool pointerOnRoot(const Vec3& root, const ScreenCamera& camera, double x, double y);

// The change of position (y zero) of a drag over the ground.
Vec3 moveOverGround(const Vec3& root, const ScreenCamera& camera, double fromX, double fromY, double toX,
                    double toY);

// The change of height of a Shift+drag.
float raiseByPointer(const Vec3& root, const ScreenCamera& camera, double fromY, double toY);

// The change of facing of a Ctrl+drag.
float turnByPointer(double fromX, double toX);
