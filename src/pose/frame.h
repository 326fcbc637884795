// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/limb.h"
#include "pose/rig.h"

#include <array>
#include <cstdint>

// How a transition is eased. A frame may hold other byte values (from a file);
// they are kept as they are and played as LINEAR.
enum Easing : std::uint8_t {
    LINEAR = 0,
    SINUS = 1,
};

// One key pose and the transition from it to the next frame. A plain value:
// copies are deep, and construction zeroes every field.
struct Frame {
    std::array<Limb, kLimbCount> limbs{};
    std::int32_t interval = 0;   // milliseconds of the transition to the next frame
    std::int32_t frequency = 0;  // forward passes: 2 * frequency - 1 half cycles
    std::uint8_t easing = LINEAR;
};

// Sets each limb's parent and children from `parents` (children in increasing
// order, lists emptied first) and puts ORIGIN at (0, 0, 0).
void linkHierarchy(Frame& frame, const std::int32_t (&parents)[kLimbCount]);
// linkHierarchy, then every orientation built from its angles.
void rebuildHierarchy(Frame& frame, const std::int32_t (&parents)[kLimbCount]);
