// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/root_drag.h"

#include <cmath>

namespace {

// A point in double precision, for the ray arithmetic.
struct Point {
    double x, y, z;
};

Point of(const Vec3& v) { return {v.x, v.y, v.z}; }

// Where the ray from the eye through window point (x, y) meets the plane
// y = height, if it meets it in front of the eye at kLeastGroundAngle or
// more.
bool groundPoint(const ScreenCamera& camera, const Point& eye, const Vec3& root, double x, double y, Point* hit) {
    const Point through = of(camera.pointInPlane(root, x, y));
    const Point d{through.x - eye.x, through.y - eye.y, through.z - eye.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const double above = eye.y - double(root.y);
    if (!(length > 0.0) || !(std::fabs(d.y) >= std::sin(kLeastGroundAngle) * length)) return false;
    const double t = -above / d.y;
    if (!(t > 0.0)) return false;
    *hit = {eye.x + t * d.x, double(root.y), eye.z + t * d.z};
    return std::isfinite(hit->x) && std::isfinite(hit->z);
}

// Whether the eye sees the ground at the root from kLeastGroundAngle or
// more above or below it.
bool groundSeen(const Point& eye, const Vec3& root) {
    const Point d{double(root.x) - eye.x, double(root.y) - eye.y, double(root.z) - eye.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0.0 && std::fabs(d.y) >= std::sin(kLeastGroundAngle) * length;
}

}  // namespace

bool pointerOnRoot(const Vec3& root, const ScreenCamera& camera, double x, double y) {
    double rx = 0.0, ry = 0.0;
    if (!camera.project(root, &rx, &ry)) return false;
    return std::hypot(rx - x, ry - y) <= kRootPickRadius;
}

Vec3 moveOverGround(const Vec3& root, const ScreenCamera& camera, double fromX, double fromY, double toX,
                    double toY) {
    const Point eye = of(camera.toModel({0.0f, 0.0f, 0.0f}));
    Point from{}, to{};
    if (groundSeen(eye, root) && groundPoint(camera, eye, root, fromX, fromY, &from) &&
        groundPoint(camera, eye, root, toX, toY, &to)) {
        return {float(to.x - from.x), 0.0f, float(to.z - from.z)};
    }
    if (!(-camera.toEye(root).z > 0.0f)) return {};
    const Point a = of(camera.pointInPlane(root, fromX, fromY));
    const Point b = of(camera.pointInPlane(root, toX, toY));
    const Vec3 sideways{float(b.x - a.x), 0.0f, float(b.z - a.z)};
    return std::isfinite(sideways.x) && std::isfinite(sideways.z) ? sideways : Vec3{};
}

float raiseByPointer(const Vec3& root, const ScreenCamera& camera, double fromY, double toY) {
    const double depth = -double(camera.toEye(root).z);
    if (!(depth > 0.0)) return 0.0f;
    const float rise = float((fromY - toY) / camera.pixelsPerUnit(depth));
    return std::isfinite(rise) ? rise : 0.0f;
}

float turnByPointer(double fromX, double toX) { return float((toX - fromX) * kFacingPerPixel); }
