// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/screen_camera.h"

#include <cmath>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

struct Turn {
    double cosYaw, sinYaw, cosPitch, sinPitch;
};

Turn turnOf(const ScreenCamera& c) {
    return {std::cos(c.yaw * kDegree), std::sin(c.yaw * kDegree), std::cos(c.pitch * kDegree),
            std::sin(c.pitch * kDegree)};
}

// The cotangent of half the vertical field: 1 at 90 degrees, larger for a narrower view.
double focal(const ScreenCamera& c) { return 1.0 / std::tan(c.fieldOfViewDegrees * kDegree / 2.0); }

}  // namespace

// The model-view matrix of applyCamera: `target` to the origin, pitch about
// x, then yaw about y, then `distance` away along -z.
Vec3 ScreenCamera::toEye(const Vec3& model) const {
    const Vec3 p{model.x - target.x, model.y - target.y, model.z - target.z};
    const Turn t = turnOf(*this);
    const double y1 = p.y * t.cosPitch - p.z * t.sinPitch;
    const double z1 = p.y * t.sinPitch + p.z * t.cosPitch;
    const double x2 = p.x * t.cosYaw + z1 * t.sinYaw;
    const double z2 = -p.x * t.sinYaw + z1 * t.cosYaw;
    return {float(x2), float(y1), float(z2 - distance)};
}

// Undoes toEye in reverse order: distance, yaw, pitch, target. A change to one of the two has to
// be mirrored in the other, or pointInPlane no longer agrees with project.
Vec3 ScreenCamera::toModel(const Vec3& e) const {
    const Turn t = turnOf(*this);
    const double z2 = double(e.z) + distance;
    const double x1 = e.x * t.cosYaw - z2 * t.sinYaw;
    const double z1 = e.x * t.sinYaw + z2 * t.cosYaw;
    const double y0 = e.y * t.cosPitch + z1 * t.sinPitch;
    const double z0 = -e.y * t.sinPitch + z1 * t.cosPitch;
    return {float(x1 + target.x), float(y0 + target.y), float(z0 + target.z)};
}

// The height alone sets the scale, for x as well as y, so the width only moves the centre. At 90
// degrees, height 600 and depth 4 this gives 1 * 600 / 2 / 4 = 75 pixels. The depth must not be 0.
double ScreenCamera::pixelsPerUnit(double depth) const { return focal(*this) * height / 2.0 / depth; }

bool ScreenCamera::project(const Vec3& model, double* x, double* y) const {
    const Vec3 e = toEye(model);
    const double depth = -double(e.z);
    // Written as a negation so that a NaN depth is refused too.
    if (!(depth > 0.0)) return false;
    const double scale = pixelsPerUnit(depth);
    *x = width / 2.0 + e.x * scale;
    *y = height / 2.0 - e.y * scale;
    // By now x and y are written, so a caller may use them only when the result is true.
    return std::isfinite(*x) && std::isfinite(*y);
}

Vec3 ScreenCamera::pointInPlane(const Vec3& anchor, double x, double y) const {
    // The anchor supplies only the depth: its own window point gives back the anchor, up to
    // rounding.
    const double depth = -double(toEye(anchor).z);
    const double scale = pixelsPerUnit(depth);
    const Vec3 eye{float((x - width / 2.0) / scale), float((height / 2.0 - y) / scale), float(-depth)};
    return toModel(eye);
}

ScreenCamera figureCamera(const EditorState& view, std::int32_t width, std::int32_t height,
                          double fieldOfViewDegrees) {
    ScreenCamera camera;
    camera.yaw = view.yaw;
    camera.pitch = view.pitch;
    camera.distance = view.cameraDistance;
    camera.fieldOfViewDegrees = fieldOfViewDegrees;
    camera.width = width;
    camera.height = height;
    return camera;
}
