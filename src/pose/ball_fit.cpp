// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/ball_fit.h"

#include <algorithm>
#include <cmath>

namespace {

bool isFinite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

Vec3 headCentreOf(const Vec3 (&joints)[kLimbCount]) {
    Vec3 offset = joints[NECK] - joints[TORSO];
    normalize(offset);
    offset *= static_cast<float>(kHeadRadius);
    // One NaN or infinite component drops the whole offset, leaving the centre on NECK's end.
    if (!isFinite(offset)) offset = Vec3{};
    Vec3 centre = joints[NECK];
    centre += offset;
    return centre;
}

double ballFitDistance(double x, double y, double z, double radius, double tanHalfWidth, double tanHalfHeight,
                       double nearest) {
    const double tw = tanHalfWidth;
    const double th = tanHalfHeight;
    // Each side solves |x| + radius * sqrt(1 + tan^2) <= tan * (d - z) for d; the largest bound
    // wins. Both tangents must be above zero. Radius 1 at the target, tangents 1, nearest 0.1:
    // max(1.414, 1.414, 1.1) = 1.414.
    return std::max({z + (std::fabs(x) + radius * std::sqrt(1.0 + tw * tw)) / tw,
                     z + (std::fabs(y) + radius * std::sqrt(1.0 + th * th)) / th,
                     z + radius + nearest});
}
