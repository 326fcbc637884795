// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gestures/screen_camera.h"
#include "pose/frame.h"

#include <cstdint>

// Pointer distances, in pixels, within which a limb counts as hit.
constexpr double kPickRadius = 6.0;

// The limb (TORSO to FEETL) whose projected segment lies nearest the window
// point (x, y), within kPickRadius; the head counts as NECK. ORIGIN (0) when
// none is near. The frame's joints must be solved.
std::int32_t pickLimb(const Frame& frame, const ScreenCamera& camera, double x, double y);

// The limb whose end joint, the point a drag turns, lies nearest (x, y),
// within kPickRadius; ORIGIN when none.
std::int32_t pickLimbEnd(const Frame& frame, const ScreenCamera& camera, double x, double y);
