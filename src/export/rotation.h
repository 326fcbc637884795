// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

// A rotation as a unit quaternion in double precision, for the motion
// writers: they derive joint rotations from the float orientations of the
// model and must not lose the 1e-4 the readers are held to over a chain of
// limbs. Same product convention as the model's Quaternion (i (x) j = k).
struct Rotation {
    double w = 1.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Rotation operator*(const Rotation& b) const {
        return {w * b.w - x * b.x - y * b.y - z * b.z, w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x, w * b.z + x * b.y - y * b.x + z * b.w};
    }
    Rotation inverse() const { return {w, -x, -y, -z}; }
    double norm() const { return std::sqrt(w * w + x * x + y * y + z * z); }

    // v turned by this rotation, in place.
    void turn(double v[3]) const {
        // t = 2 (q.xyz x v); v' = v + w t + q.xyz x t
        const double tx = 2.0 * (y * v[2] - z * v[1]);
        const double ty = 2.0 * (z * v[0] - x * v[2]);
        const double tz = 2.0 * (x * v[1] - y * v[0]);
        const double rx = v[0] + w * tx + (y * tz - z * ty);
        const double ry = v[1] + w * ty + (z * tx - x * tz);
        const double rz = v[2] + w * tz + (x * ty - y * tx);
        v[0] = rx;
        v[1] = ry;
        v[2] = rz;
    }
};
