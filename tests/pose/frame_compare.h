// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Field-by-field, bit-for-bit comparison of pose values for tests: a float
// compares by its bit pattern, so -0 differs from 0 and a NaN equals itself.

#include "pose/float_bits.h"
#include "pose/frame.h"

#include <gtest/gtest.h>

#include <cstdint>

inline bool sameBits(float a, float b) { return bitsOf(a) == bitsOf(b); }

inline bool sameComponents(const Quaternion& a, const Quaternion& b) {
    return sameBits(a.w, b.w) && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

inline bool sameCache(const Quaternion& a, const Quaternion& b) {
    return sameBits(a.target.w, b.target.w) && sameBits(a.target.x, b.target.x) &&
           sameBits(a.target.y, b.target.y) && sameBits(a.target.z, b.target.z) &&
           sameBits(a.arc, b.arc) && sameBits(a.inverseSine, b.inverseSine) &&
           a.slerpActive == b.slerpActive;
}

inline bool sameQuaternion(const Quaternion& a, const Quaternion& b) {
    return sameComponents(a, b) && sameCache(a, b);
}

inline bool sameVec(const Vec3& a, const Vec3& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

inline bool sameLimb(const Limb& a, const Limb& b) {
    return a.parent == b.parent && a.children == b.children && sameVec(a.position, b.position) &&
           sameBits(a.angleXY, b.angleXY) && sameBits(a.angleYZ, b.angleYZ) &&
           sameBits(a.angleZX, b.angleZX) && sameBits(a.length, b.length) &&
           sameBits(a.targetLength, b.targetLength) && sameQuaternion(a.orientation, b.orientation);
}

// Names the first limb or setting that differs, so a failure says where.
inline ::testing::AssertionResult sameFrame(const Frame& a, const Frame& b) {
    for (int i = 0; i < kLimbCount; ++i) {
        if (!sameLimb(a.limbs[i], b.limbs[i])) return ::testing::AssertionFailure() << "limb " << kLimbNames[i] << " differs";
    }
    if (a.interval != b.interval) return ::testing::AssertionFailure() << "interval differs";
    if (a.frequency != b.frequency) return ::testing::AssertionFailure() << "frequency differs";
    if (a.easing != b.easing) return ::testing::AssertionFailure() << "easing differs";
    return ::testing::AssertionSuccess();
}

// A pose with a distinct, non-trivial value in every stored field.
inline Frame distinctPose(float seed) {
    Frame frame;
    for (int i = 0; i < kLimbCount; ++i) {
        Limb& limb = frame.limbs[i];
        limb.angleXY = seed * 0.11f + 0.013f * i;
        limb.angleYZ = seed * -0.07f + 0.029f * i;
        limb.angleZX = seed * 0.05f - 0.017f * i;
        limb.length = 0.3f + seed * 0.01f + 0.07f * i;
    }
    frame.interval = 400 + static_cast<int>(seed * 10);
    frame.frequency = 1;
    frame.easing = SINUS;
    return frame;
}
