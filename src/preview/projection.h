// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The preview's perspective: geometry nearer to the eye than kNearPlane or
// farther than kFarPlane is clipped.
constexpr double kFieldOfViewDegrees = 90.0;
constexpr double kNearPlane = 1.0;
constexpr double kFarPlane = 10000.0;
