// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"
#include "pose/quaternion.h"

#include <cstdint>

// Builds the orientations of many frames, one after the other, each exactly
// as fromAngles builds it. Consecutive key poses mostly move a few limbs, so
// an angle equal (bit for bit) to the one the previous frame held in the same
// place reuses its sine and cosine, and a limb whose three angles all repeat
// reuses its orientation.
class OrientationBuilder {
public:
    // Sets every limb's orientation from its angles; the slerp caches end
    // zeroed and inactive, as fromAngles leaves them.
    void build(Frame& frame);

private:
    static constexpr int kAngles = kLimbCount * 3;  // XY, YZ, ZX of each limb

    bool primed_ = false;
    std::uint32_t angleBits_[kAngles] = {};
    float sines_[kAngles] = {};
    float cosines_[kAngles] = {};
    // The components alone: a fresh orientation's slerp cache is all zero.
    using Components = Quaternion::Components;
    Components orientations_[kLimbCount];
};
