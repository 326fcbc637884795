// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "pose/vec3.h"

#include <cstdint>

// The preview's camera as window geometry: how a model point lands on the
// window and which model point lies under a window point. Window points are
// in pixels from the top left corner, y down, as the pointer reports them;
// pixel (i, j) covers [i, i + 1) x [j, j + 1).
struct ScreenCamera {
    double yaw = 0.0;     // degrees, as EditorState
    double pitch = 0.0;
    double distance = 4.0;
    Vec3 target;          // the model point at the centre, which the camera turns about
    double fieldOfViewDegrees = 90.0;   // vertical
    std::int32_t width = 800;
    std::int32_t height = 600;

    // Eye coordinates of a model point: x right, y up, the eye looking along -z.
    Vec3 toEye(const Vec3& model) const;
    Vec3 toModel(const Vec3& eye) const;
    // False for a point at or behind the eye, which has no window point.
    bool project(const Vec3& model, double* x, double* y) const;
    // The point under window point (x, y) in the plane through `anchor` that
    // faces the camera.
    Vec3 pointInPlane(const Vec3& anchor, double x, double y) const;
    // Pixels per model unit at an eye depth (distance along -z).
    double pixelsPerUnit(double depth) const;
};

// The camera the preview draws the figure with, about the origin (the
// preview's pointer adds the followed figure's root: camera_centre.h).
ScreenCamera figureCamera(const EditorState& view, std::int32_t width, std::int32_t height,
                          double fieldOfViewDegrees);
