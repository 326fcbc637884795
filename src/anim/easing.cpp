// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/easing.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159274f;  // 0x40490FDB
const float kHalfPi = kPi * 0.5f;   // 0x3FC90FDB

}  // namespace

// Entries are null until fillEasingTable runs; until then easingFor answers easeLinear.
EasingFunction easingTable[kEasingCount] = {};

float easeLinear(float from, float to, float t) {
    return static_cast<float>((1.0 - double(t)) * from + double(t) * to);
}

float easeSinus(float, float, float t) {
    // Climbs from about 0 at t = 0 through 0.5 at t = 0.5 to about 1 at t = 1.
    return static_cast<float>((1.0 - std::sin(double(kPi) * t + double(kHalfPi))) * 0.5);
}

void fillEasingTable() {
    easingTable[0] = easeLinear;
    easingTable[1] = easeSinus;
}

EasingFunction easingFor(std::uint8_t easing) {
    const EasingFunction curve = easing < kEasingCount ? easingTable[easing] : nullptr;
    return curve != nullptr ? curve : easeLinear;
}

// Widened before doubling. The result is odd, so never zero: 3 gives 5, 0 gives -1.
std::int64_t halfCycleDivisor(std::int32_t frequency) { return 2 * std::int64_t(frequency) - 1; }
