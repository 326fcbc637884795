// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Frames as an editor might hold them, every one different, for benchmarks
// of large documents: the same frame k in every benchmark, so their files
// hold the same bytes.

#include "pose/frame.h"

#include <cstdint>

inline Frame variedFrame(std::int64_t k) {
    Frame f;
    f.interval = 40 + std::int32_t(k % 500);
    f.frequency = 1 + std::int32_t(k % 3);
    f.easing = static_cast<std::uint8_t>(k % 2);
    for (int j = 0; j < kLimbCount; ++j) {
        f.limbs[j].angleXY = 0.001f * float(k % 6283) + 0.1f * float(j);
        f.limbs[j].angleYZ = -0.002f * float(k % 3141);
        f.limbs[j].angleZX = 0.5f * float(j);
        f.limbs[j].length = 0.25f + 0.01f * float(j);
    }
    return f;
}
