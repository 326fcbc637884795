// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gestures/screen_camera.h"

// Cameras the posing tests run over: the start view, the fixed views, and
// turned ones off every axis, near and far.
struct CameraCase {
    const char* name;
    double yaw;
    double pitch;
    double distance;
};

constexpr CameraCase kCameraCases[] = {
    {"front", 0.0, 0.0, 4.0},       {"side", 90.0, 0.0, 4.0},        {"from above", 0.0, 75.0, 4.0},
    {"three quarters", 35.0, 20.0, 4.0}, {"from behind, below", 200.0, 330.0, 6.0},
    {"near", 300.0, 15.0, 2.5},     {"far", 60.0, 120.0, 12.0},
};

inline ScreenCamera cameraFor(const CameraCase& c) {
    ScreenCamera camera;
    camera.yaw = c.yaw;
    camera.pitch = c.pitch;
    camera.distance = c.distance;
    return camera;
}
