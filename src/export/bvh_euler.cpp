// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/bvh_euler.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Below this cosine of x, z and y are one turn: y is kept and z solved for,
// which leaves an error of at most this much (radians) in the turn.
constexpr double kGimbalCosine = 1e-9;

struct Matrix {
    double m[3][3];
};

Matrix matrixOf(const Rotation& q) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    return {{{1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y - w * z), 2.0 * (x * z + w * y)},
             {2.0 * (x * y + w * z), 1.0 - 2.0 * (x * x + z * z), 2.0 * (y * z - w * x)},
             {2.0 * (x * z - w * y), 2.0 * (y * z + w * x), 1.0 - 2.0 * (x * x + y * y)}}};
}

// With y fixed, the z of M = Rz(z) Rx(x) Ry(y) whatever x is: M Ry(-y) turns
// +x to Rz(z) Rx(x) (1, 0, 0) = (cos z, sin z, 0). Solving z last absorbs
// the rounding of the other two angles.
double solveZ(const Matrix& M, double y) {
    const double cy = std::cos(y), sy = std::sin(y);
    return std::atan2(M.m[1][0] * cy + M.m[1][2] * sy, M.m[0][0] * cy + M.m[0][2] * sy);
}

double nearestTurn(double angle, double near) {
    return angle + 2.0 * kPi * std::round((near - angle) / (2.0 * kPi));
}

EulerZxy unwrapped(EulerZxy e, const EulerZxy& near) {
    return {nearestTurn(e.z, near.z), nearestTurn(e.x, near.x), nearestTurn(e.y, near.y)};
}

double distance(const EulerZxy& a, const EulerZxy& b) {
    return (a.z - b.z) * (a.z - b.z) + (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

}  // namespace

EulerZxy eulerZxyNear(const Rotation& r, const EulerZxy& near) {
    const Matrix M = matrixOf(r);
    // M = [[cz cy - sz sx sy, -sz cx, cz sy + sz sx cy],
    //      [sz cy + cz sx sy,  cz cx, sz sy - cz sx cy],
    //      [-cx sy,            sx,    cx cy]]
    const double cosX = std::hypot(M.m[2][0], M.m[2][2]);
    if (cosX < kGimbalCosine) {
        EulerZxy e;
        e.x = std::atan2(M.m[2][1], cosX);
        e.y = near.y;
        e.z = solveZ(M, e.y);
        return unwrapped(e, near);
    }
    EulerZxy first;
    first.x = std::atan2(M.m[2][1], cosX);
    first.y = std::atan2(-M.m[2][0], M.m[2][2]);
    first.z = solveZ(M, first.y);
    const EulerZxy second = unwrapped({first.z + kPi, kPi - first.x, first.y + kPi}, near);
    first = unwrapped(first, near);
    return distance(first, near) <= distance(second, near) ? first : second;
}
