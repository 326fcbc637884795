// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/placement.h"

#include <cmath>

// Blends a figure's placement between two frames and applies it to the solved joints, as a turn
// about the vertical axis followed by a move. The zero tests compare by value, so -0 counts as
// zero and NaN does not. The solved frame is only read; the results go to the caller's array.
bool isZeroPlacement(const Placement& placement) {
    return placement.x == 0.0f && placement.y == 0.0f && placement.z == 0.0f && placement.facing == 0.0f;
}

namespace {

// Both products and their sum are in double, rounded once at the end: 3 to 5 at t = 0.25 gives
// 2.25 + 1.25 = 3.5.
float straight(float oneMinusT, float t, float from, float to) {
    return static_cast<float>(double(oneMinusT) * from + double(t) * to);
}

}  // namespace

Placement blendPlacement(const Placement& from, const Placement& to, float t) {
    // As a limb's length blends: the same factor gives the same in-between.
    const float oneMinusT = static_cast<float>(1.0 - double(t));
    return {straight(oneMinusT, t, from.x, to.x), straight(oneMinusT, t, from.y, to.y),
            straight(oneMinusT, t, from.z, to.z), straight(oneMinusT, t, from.facing, to.facing)};
}

void placeJoints(const Frame& solved, const Placement& placement, Vec3 (&placed)[kLimbCount]) {
    const bool turns = placement.facing != 0.0f;
    const double c = std::cos(double(placement.facing));
    const double s = std::sin(double(placement.facing));
    for (int k = 0; k < kLimbCount; ++k) {
        const Vec3& joint = solved.limbs[k].position;
        double x = joint.x;
        double z = joint.z;
        if (turns) {
            // Both lines read the unturned joint, since z needs the old x after x has been
            // replaced.
            x = c * joint.x + s * joint.z;
            z = c * joint.z - s * joint.x;
        }
        // Adding a zero would turn a -0 into +0.
        Vec3& out = placed[k];
        out.x = placement.x != 0.0f ? static_cast<float>(x + placement.x) : static_cast<float>(x);
        out.y = placement.y != 0.0f ? static_cast<float>(double(joint.y) + placement.y) : joint.y;
        out.z = placement.z != 0.0f ? static_cast<float>(z + placement.z) : static_cast<float>(z);
    }
}
