// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The two limbs a reach with the end of limb `end` bends: the upper and lower
// arm for the end of a lower arm, the upper and lower leg for the end of a
// lower leg or a foot (the foot rides on the ankle). False, and nothing
// written, for a limb that ends no such chain.
bool reachChainOf(std::int32_t end, std::int32_t* upper, std::int32_t* lower);
