// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_moves.h"

#include "gestures/limb_pick.h"

#include <algorithm>
#include <cmath>

namespace {

// Changes the view's angles and distance for orbiting, zooming and the fixed views. Zooming nearer
// tries each step on a copy of the camera and keeps it only if figureInView accepts the result.
constexpr float kZoomFactor = 0.9f;

// fmod keeps the sign of its input, so 10 turned by -30 gives -20 and then 340.
float turned(float angle, double by) {
    const double a = std::fmod(double(angle) + by, 360.0);
    return float(a < 0.0 ? a + 360.0 : a);
}

}  // namespace

void orbitCamera(EditorState& view, std::int32_t dx, std::int32_t dy) {
    view.yaw = turned(view.yaw, double(dx) * kOrbitDegreesPerPixel);
    view.pitch = turned(view.pitch, double(dy) * kOrbitDegreesPerPixel);
}

// The head is a ball centred kHeadRadius beyond NECK's end, on the line from TORSO's end through
// it.
bool figureInView(const Frame& frame, const ScreenCamera& camera, double nearPlane) {
    Vec3 offset = frame.limbs[NECK].position - frame.limbs[TORSO].position;
    normalize(offset);
    Vec3 head = frame.limbs[NECK].position;
    head += offset * float(kHeadRadius);
    const auto inside = [&](const Vec3& p, double radius) {
        const double depth = -double(camera.toEye(p).z);
        double x = 0.0, y = 0.0;
        // Written as a negation so that a NaN depth is refused too.
        if (!(depth - radius > nearPlane) || !camera.project(p, &x, &y)) return false;
        const double r = radius * camera.pixelsPerUnit(depth);
        return x - r >= 0.0 && y - r >= 0.0 && x + r <= camera.width && y + r <= camera.height;
    };
    for (const Limb& limb : frame.limbs) {
        if (std::isfinite(limb.position.x) && !inside(limb.position, 0.0)) return false;
    }
    return !std::isfinite(head.x) || inside(head, kHeadRadius);
}

void zoomCamera(EditorState& view, std::int32_t steps, const Frame& frame, const ScreenCamera& camera,
                double nearPlane) {
    ScreenCamera nearer = camera;
    for (; steps > 0; --steps) {
        nearer.distance = double(view.cameraDistance * kZoomFactor);
        // The first refused step ends the zoom and drops the remaining ones; the distance reached
        // so far stays.
        if (!figureInView(frame, nearer, nearPlane)) return;
        view.cameraDistance = float(nearer.distance);
    }
    // From 38 a step gives 42.2 and stops at 40. A distance already beyond the limit, such as 50,
    // stays put instead of jumping back.
    for (; steps < 0; ++steps)
        view.cameraDistance = std::min(view.cameraDistance / kZoomFactor, std::max(kFarthestCamera, view.cameraDistance));
}

void showViewpoint(EditorState& view, Viewpoint viewpoint) {
    // A freshly reset state supplies the starting camera, so its numbers are not repeated here.
    EditorState start;
    start.reset(nullptr);
    switch (viewpoint) {
    case Viewpoint::Start:
        view.yaw = start.yaw;
        view.pitch = start.pitch;
        view.cameraDistance = start.cameraDistance;
        break;
    case Viewpoint::Front: view.yaw = 0.0f; view.pitch = 0.0f; break;
    case Viewpoint::Side: view.yaw = 90.0f; view.pitch = 0.0f; break;
    case Viewpoint::Top: view.yaw = 0.0f; view.pitch = 90.0f; break;
    }
}
