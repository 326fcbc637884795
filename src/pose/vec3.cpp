// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/vec3.h"

#include <cmath>

// Divides a vector by its length, summing squares in double so that extreme float components
// neither overflow nor vanish.
void normalize(Vec3& v) {
    const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    if (length == 0.0) return;
    const double r = 1.0 / length;
    v.x = static_cast<float>(v.x * r);
    v.y = static_cast<float>(v.y * r);
    v.z = static_cast<float>(v.z * r);
}
