// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/limb_drag.h"

#include <cmath>

namespace {

// Turns a pointer position into changes of a limb's angles or length. The pointer is projected
// onto the plane through the limb's start joint, and the vector from that joint to the point goes
// to turnToward or stretchToward. For a placed figure, pointerInFigure first brings the point back
// into the figure's own coordinates. Nothing here changes the frame; the caller gets increments to
// apply.
constexpr double kPi = 3.14159265358979323846;
// Below this a direction or a projection has no usable angle.
constexpr double kTiny = 1e-9;

// The shortest way round: from -3.0 to 3.0 it is about -0.28, not 6.0.
double nearestIncrement(double target, double current) { return std::remainder(target - current, 2.0 * kPi); }

}  // namespace

// With all angles 0 the limb points along +x; XY at 90 degrees alone points it along +y.
Vec3 limbDirection(float angleXY, float angleYZ, float angleZX) {
    const double ca = std::cos(angleXY), sa = std::sin(angleXY);
    const double cb = std::cos(angleYZ), sb = std::sin(angleYZ);
    const double cc = std::cos(angleZX), sc = std::sin(angleZX);
    return {float(ca * cc + sa * sb * sc), float(sa * cb), float(-ca * sc + sa * sb * cc)};
}

// The direction is Ry(ZX) Rx(YZ) Rz(XY) applied to +x: its y component
// sin(XY) cos(YZ) fixes XY up to its mirror pi - XY, and ZX then turns the
// rest about y onto the target.
LimbTurn turnToward(const Limb& limb, const Vec3& direction) {
    LimbTurn turn;
    const double length = std::sqrt(double(direction.x) * direction.x + double(direction.y) * direction.y +
                                    double(direction.z) * direction.z);
    // Also true for a NaN length, which then gives no turn.
    if (!(length > kTiny)) return turn;
    const double tx = direction.x / length, ty = direction.y / length, tz = direction.z / length;
    const double a0 = limb.angleXY, b = limb.angleYZ, c0 = limb.angleZX;
    const double cb = std::cos(b), sb = std::sin(b);
    double s = std::fabs(cb) > kTiny ? ty / cb : (ty >= 0.0 ? 1.0 : -1.0);
    // Beyond the limb's reach the nearest height is taken: with cos(YZ) 0.5 and a wanted y of 0.8,
    // 1.6 becomes 1, so XY is 90 degrees and y comes out as 0.5.
    s = std::fmax(-1.0, std::fmin(1.0, s));
    const double rest = std::asin(s);
    const double candidates[2] = {rest, kPi - rest};
    double best = INFINITY;
    for (double a : candidates) {
        // u and w are the x and z parts before ZX turns them about y.
        const double u = std::cos(a), w = std::sin(a) * sb;
        const double dA = nearestIncrement(a, a0);
        double dC = 0.0;
        // Along the y axis there is no heading to match, so ZX keeps its value.
        if (std::hypot(u, w) > kTiny && std::hypot(tx, tz) > kTiny)
            dC = nearestIncrement(std::atan2(tx, tz) - std::atan2(u, w), c0);
        const double cost = dA * dA + dC * dC;
        if (cost < best) {
            best = cost;
            turn.dXY = float(dA);
            turn.dZX = float(dC);
        }
    }
    return turn;
}

namespace {

// Projects the reach onto the limb's direction. At length 2, a projection of 3 gives +1, and one
// of -1 gives -2, which brings the length to 0.
float stretchToward(const Limb& l, const Vec3& reach) {
    const Vec3 d = limbDirection(l.angleXY, l.angleYZ, l.angleZX);
    const double along = double(reach.x) * d.x + double(reach.y) * d.y + double(reach.z) * d.z;
    return float(std::fmax(0.0, along) - double(l.length));
}

}  // namespace

Vec3 pointerInFigure(const Frame& frame, const Placement& placement, std::int32_t joint, const ScreenCamera& camera,
                     double x, double y) {
    Vec3 placed[kLimbCount];
    placeJoints(frame, placement, placed);
    const Vec3 p = camera.pointInPlane(placed[joint], x, y);
    // Takes off the placement's position, then undoes its facing about y. At a facing of 90
    // degrees, an offset of (1, 0) in x and z becomes (0, 1).
    const double dx = double(p.x) - placement.x;
    const double dz = double(p.z) - placement.z;
    const double c = std::cos(double(placement.facing));
    const double s = std::sin(double(placement.facing));
    return {float(c * dx - s * dz), float(double(p.y) - placement.y), float(s * dx + c * dz)};
}

LimbTurn dragLimbEnd(const Frame& frame, std::int32_t limb, const ScreenCamera& camera, double x, double y) {
    const Vec3& joint = frame.limbs[kLimbParents[limb]].position;
    return turnToward(frame.limbs[limb], camera.pointInPlane(joint, x, y) - joint);
}

float stretchLimbEnd(const Frame& frame, std::int32_t limb, const ScreenCamera& camera, double x, double y) {
    const Vec3& joint = frame.limbs[kLimbParents[limb]].position;
    return stretchToward(frame.limbs[limb], camera.pointInPlane(joint, x, y) - joint);
}

// The plane passes through the joint as placed, but the subtraction uses the frame's own joint,
// because the returned point is already in the figure's coordinates.
LimbTurn dragPlacedLimbEnd(const Frame& frame, const Placement& placement, std::int32_t limb,
                           const ScreenCamera& camera, double x, double y) {
    const Vec3& joint = frame.limbs[kLimbParents[limb]].position;
    return turnToward(frame.limbs[limb], pointerInFigure(frame, placement, kLimbParents[limb], camera, x, y) - joint);
}

float stretchPlacedLimbEnd(const Frame& frame, const Placement& placement, std::int32_t limb,
                           const ScreenCamera& camera, double x, double y) {
    const Vec3& joint = frame.limbs[kLimbParents[limb]].position;
    return stretchToward(frame.limbs[limb], pointerInFigure(frame, placement, kLimbParents[limb], camera, x, y) - joint);
}
