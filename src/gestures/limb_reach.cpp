// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/limb_reach.h"

#include "pose/reach_chain.h"
#include "pose/rig.h"

#include <cmath>

namespace {

// Below this a distance or a direction has no usable size.
constexpr double kTiny = 1e-9;

// Double precision throughout: the floats of the frame are read once.
struct D3 {
    double x = 0.0, y = 0.0, z = 0.0;
};

D3 of(const Vec3& v) { return {v.x, v.y, v.z}; }
D3 operator+(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 cross(const D3& a, const D3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(const D3& a) { return std::sqrt(dot(a, a)); }
Vec3 toVec3(const D3& a) { return {float(a.x), float(a.y), float(a.z)}; }

// `v` scaled to unit length, or false when it is too short to have a direction.
bool unitOf(const D3& v, D3* unit) {
    const double n = norm(v);
    if (!(n > kTiny)) return false;
    *unit = v * (1.0 / n);
    return true;
}

// The part of `v` square to the unit `axis`, as a unit, if it has one.
bool squareTo(const D3& v, const D3& axis, D3* unit) { return unitOf(v - axis * dot(v, axis), unit); }

// Some unit square to the unit `axis`: along the axis of the smallest component.
D3 anySquareTo(const D3& axis) {
    D3 e{1.0, 0.0, 0.0};
    if (std::fabs(axis.y) <= std::fabs(axis.x) && std::fabs(axis.y) <= std::fabs(axis.z)) e = {0.0, 1.0, 0.0};
    else if (std::fabs(axis.z) <= std::fabs(axis.x)) e = {0.0, 0.0, 1.0};
    D3 u;
    squareTo(e, axis, &u);
    return u;
}

constexpr double kPi = 3.14159265358979323846;

// A limb points along y by sin(angleXY) cos(angleYZ) at most cos(angleYZ):
// where the direction needs more, angleYZ moves to the nearest value that
// allows it, with a little to spare so the float angles still do.
ReachTurn turnFully(const Limb& limb, const D3& direction) {
    ReachTurn turn;
    Limb turned = limb;
    const double needed = std::fabs(direction.y);
    if (needed > std::fabs(std::cos(double(limb.angleYZ)))) {
        const double a = std::acos(std::fmin(1.0, needed * (1.0 + 1e-5)));
        const double candidates[] = {a, -a, kPi - a, a - kPi};
        double best = INFINITY;
        for (double b : candidates) {
            const double d = std::remainder(b - double(limb.angleYZ), 2.0 * kPi);
            if (std::fabs(d) < std::fabs(best)) best = d;
        }
        turn.dYZ = float(best);
        turned.angleYZ = float(double(limb.angleYZ) + double(turn.dYZ));
    }
    const LimbTurn rest = turnToward(turned, toVec3(direction));
    turn.dXY = rest.dXY;
    turn.dZX = rest.dZX;
    return turn;
}

}  // namespace

ChainReach reachPoint(const Frame& frame, std::int32_t end, const Vec3& point) {
    ChainReach reach;
    std::int32_t upper, lower;
    if (!reachChainOf(end, &upper, &lower)) return reach;
    reach.upper = upper;
    reach.lower = lower;
    const Limb& up = frame.limbs[upper];
    const Limb& low = frame.limbs[lower];
    const D3 start = of(frame.limbs[kLimbParents[upper]].position);
    const D3 bend = of(up.position);
    const D3 tip = of(low.position);
    D3 goal = of(point);
    if (end != lower) goal = goal - (of(frame.limbs[end].position) - tip);
    const double l1 = up.length, l2 = low.length;

    const D3 toGoal = goal - start;
    D3 axis;
    if (!unitOf(toGoal, &axis) && !unitOf(tip - start, &axis) && !unitOf(bend - start, &axis)) axis = {1.0, 0.0, 0.0};
    // The side the joint sticks out to now, seen square to the new axis.
    D3 side;
    const D3 normal = cross(bend - start, tip - start);
    if (!unitOf(cross(axis, normal), &side) && !squareTo(bend - start, axis, &side)) side = anySquareTo(axis);

    double distance = norm(toGoal);
    distance = std::fmin(distance, l1 + l2);
    distance = std::fmax(distance, std::fabs(l1 - l2));
    D3 upperDir, lowerDir;
    if (!(distance > kTiny)) {
        // Equal limbs folded onto the start joint: the upper one points on
        // the side it bends to, the lower one straight back.
        upperDir = side;
        lowerDir = side * -1.0;
    } else {
        double c = (l1 * l1 + distance * distance - l2 * l2) / (2.0 * l1 * distance);
        c = std::fmax(-1.0, std::fmin(1.0, c));
        const double s = std::sqrt(1.0 - c * c);
        upperDir = axis * c + side * s;
        const D3 reached = start + axis * distance;
        const D3 joint = start + upperDir * l1;
        if (!unitOf(reached - joint, &lowerDir)) lowerDir = axis;
    }
    reach.upperTurn = turnFully(up, upperDir);
    reach.lowerTurn = turnFully(low, lowerDir);
    return reach;
}

ChainReach dragReach(const Frame& frame, std::int32_t end, const ScreenCamera& camera, double x, double y) {
    std::int32_t upper, lower;
    if (!reachChainOf(end, &upper, &lower)) return ChainReach{};
    const Vec3& start = frame.limbs[kLimbParents[upper]].position;
    return reachPoint(frame, end, camera.pointInPlane(start, x, y));
}

ChainReach dragPlacedReach(const Frame& frame, const Placement& placement, std::int32_t end,
                           const ScreenCamera& camera, double x, double y) {
    std::int32_t upper, lower;
    if (!reachChainOf(end, &upper, &lower)) return ChainReach{};
    return reachPoint(frame, end, pointerInFigure(frame, placement, kLimbParents[upper], camera, x, y));
}
