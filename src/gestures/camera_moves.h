// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "gestures/screen_camera.h"
#include "pose/frame.h"

#include <cstdint>

// The camera moves of the preview: orbit, zoom and the fixed views.

// Degrees the camera turns per pixel the pointer moves over empty space.
constexpr float kOrbitDegreesPerPixel = 0.5f;

// A drag over empty space by (dx, dy) pixels turns yaw and pitch, the angles
// the arrow keys turn, kept within [0, 360).
void orbitCamera(EditorState& view, std::int32_t dx, std::int32_t dy);

// The farthest the wheel takes the camera.
constexpr float kFarthestCamera = 40.0f;

// Whether every joint of the solved frame and its whole head lie inside the
// window and beyond the near plane under `camera`.
bool figureInView(const Frame& frame, const ScreenCamera& camera, double nearPlane);

// Wheel steps nearer (steps > 0) or farther (steps < 0) by a tenth each. A
// step nearer is taken only while the figure stays in the view and clear of
// the near plane (`camera` is the view's camera, its distance aside); a step
// farther stops at kFarthestCamera.
void zoomCamera(EditorState& view, std::int32_t steps, const Frame& frame, const ScreenCamera& camera,
                double nearPlane);

enum class Viewpoint { Start, Front, Side, Top };
// Start is the camera a fresh session begins with, distance included; the
// others keep the distance and set the angles.
void showViewpoint(EditorState& view, Viewpoint viewpoint);
