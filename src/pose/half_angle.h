// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sine and cosine of half of each angle, each rounded to float32:
// bit for bit static_cast<float>(std::sin(double(angle) / 2.0)) and the same
// with std::cos, for every float including NaN, infinities and huge angles.
// Orientations are built from these; loading a long file computes millions.
void halfAngleSinCos(const float* angles, int count, float* sines, float* cosines);
