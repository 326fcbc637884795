// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// An easing curve: maps the linear progress t of a half cycle to a blend
// factor between `from` and `to`.
using EasingFunction = float (*)(float from, float to, float t);

// (1 - t) * from + t * to; with from 0 and to 1 this is t itself.
float easeLinear(float from, float to, float t);
// (1 - sin(pi * t + pi / 2)) * 0.5 with single-precision pi; ignores from and to.
float easeSinus(float from, float to, float t);

constexpr int kEasingCount = 2;

// Indexed by a frame's easing byte (LINEAR, SINUS). Filled at start-up.
extern EasingFunction easingTable[kEasingCount];

void fillEasingTable();

// The curve a frame's easing byte plays with: values without an entry in the
// table play as LINEAR.
EasingFunction easingFor(std::uint8_t easing);

// The half cycles of a transition of `frequency` forward passes,
// 2 * frequency - 1, without overflow for any frequency.
std::int64_t halfCycleDivisor(std::int32_t frequency);
