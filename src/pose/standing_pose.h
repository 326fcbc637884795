// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"

// A figure standing at ease, facing +z: torso and neck up, arms hanging at
// the sides, legs down, feet pointing forward. Hierarchy and orientations
// are built; interval 500 ms, frequency 1, LINEAR. The editor starts from it
// when no animation file can be read.
Frame standingFrame();
