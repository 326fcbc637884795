// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "gestures/screen_camera.h"
#include "pose/rig.h"
#include "pose/vec3.h"

#include <cstdint>
#include <vector>

// View > Fit Figure: the camera distance that shows every figure whole.

// One figure's joints where its placement puts them (ORIGIN included), by
// LimbId, as placeJoints gives them.
struct PlacedJoints {
    Vec3 joints[kLimbCount];
};

// The share of the picture's half width and half height a fitted figure may
// fill: the rest is the margin.
constexpr double kFitFilled = 0.9;

// The distance from which, under `camera`'s yaw, pitch, target, field of
// view and picture size (its own distance is not read), every joint and the
// whole head (kHeadRadius beyond NECK's end, as it is drawn) of every figure
// lies inside the picture, within kFitFilled of its half width and half
// height from the centre, and every head beyond `nearPlane`. The nearest
// such distance: the figures fill the picture as far as the margin and the
// near plane let them, but never nearer to the target than `nearPlane`.
// Only the distance changes, so a target off the figures leaves them off
// centre. Joints at infinity are left out; with none left, camera.distance.
double fittedDistance(const ScreenCamera& camera, const std::vector<PlacedJoints>& figures, double nearPlane);

// Sets state.cameraDistance to fittedDistance for every figure of the
// current frame, seen in a width x height picture about cameraCentre(state).
// Outside the frames, or without a document, nothing changes.
void fitFiguresInView(EditorState& state, std::int32_t width, std::int32_t height, double fieldOfViewDegrees,
                      double nearPlane);
