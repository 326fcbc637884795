// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/environment_bounds.h"

#include "pose/kinematics.h"

#include <cmath>

namespace {

constexpr double kEnvironmentMargin = 1.5;
constexpr float kBoundsStart = 1000000000.0f;

bool isFinite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

float grown(float value, double by) { return static_cast<float>(double(value) + by); }

// Joints spanning x from -0.5 to 0.75 give walls at -2 and 2.25.
EnvironmentBounds grownByMargin(const EnvironmentBounds& extent) {
    EnvironmentBounds box;
    box.min = {grown(extent.min.x, -kEnvironmentMargin), grown(extent.min.y, -kEnvironmentMargin),
               grown(extent.min.z, -kEnvironmentMargin)};
    box.max = {grown(extent.max.x, kEnvironmentMargin), grown(extent.max.y, kEnvironmentMargin),
               grown(extent.max.z, kEnvironmentMargin)};
    return box;
}

// Starts inside out, min above max, so that the first joint within the start values replaces both
// ends. If none does, the box stays inverted even after grownByMargin: floats near 1e9 lie 64
// apart, so the 1.5 rounds away.
EnvironmentBounds noJoints() {
    EnvironmentBounds box;
    box.max = {-kBoundsStart, -kBoundsStart, -kBoundsStart};
    box.min = {kBoundsStart, kBoundsStart, kBoundsStart};
    return box;
}

}  // namespace

EnvironmentBounds environmentAround(const Frame& frame) {
    EnvironmentBounds box = noJoints();
    for (const Limb& limb : frame.limbs) {
        const Vec3& p = limb.position;
        // One bad component drops the whole joint; an infinite one would otherwise push a wall to
        // infinity.
        if (!isFinite(p)) continue;
        // Separate tests rather than else-if, because the first joint has to set both min and max.
        if (p.x < box.min.x) box.min.x = p.x;
        if (p.x > box.max.x) box.max.x = p.x;
        if (p.y < box.min.y) box.min.y = p.y;
        if (p.y > box.max.y) box.max.y = p.y;
        if (p.z < box.min.z) box.min.z = p.z;
        if (p.z > box.max.z) box.max.z = p.z;
    }
    return grownByMargin(box);
}

EnvironmentBounds environmentOf(const FrameSequence& sequence, std::int32_t index) {
    if (index < 0 || index >= sequence.count()) return grownByMargin(noJoints());
    Frame solved = sequence.frameAt(index);
    // environmentAround only reads positions, so they must be solved before it runs.
    solvePose(solved);
    return environmentAround(solved);
}
