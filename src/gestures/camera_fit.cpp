// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_fit.h"

#include "anim/placement.h"
#include "gestures/camera_centre.h"
#include "pose/ball_fit.h"
#include "pose/kinematics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Kept between the head and the near plane, which would open the sphere it
// touched.
constexpr double kNearClearance = 0.01;

struct Bound {
    double tanHalfWidth;    // of the filled part of the picture
    double tanHalfHeight;
    double nearPlane;
    double distance;        // the nearest found so far
    bool any;
};

// A joint (radius 0) or the head's ball, which under perspective reaches
// further out than its centre plus its radius.
void include(Bound& bound, const ScreenCamera& centred, const Vec3& p, double radius) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    const Vec3 e = centred.toEye(p);
    const double needed = ballFitDistance(e.x, e.y, e.z, radius, bound.tanHalfWidth, bound.tanHalfHeight,
                                          bound.nearPlane + kNearClearance);
    if (!std::isfinite(needed)) return;
    bound.distance = bound.any ? std::max(bound.distance, needed) : needed;
    bound.any = true;
}

}  // namespace

double fittedDistance(const ScreenCamera& camera, const std::vector<PlacedJoints>& figures, double nearPlane) {
    ScreenCamera centred = camera;
    centred.distance = 0.0;
    Bound bound;
    bound.tanHalfHeight = std::tan(0.5 * camera.fieldOfViewDegrees * kDegree) * kFitFilled;
    bound.tanHalfWidth = bound.tanHalfHeight * double(camera.width) / double(camera.height);
    bound.nearPlane = nearPlane;
    bound.distance = camera.distance;
    bound.any = false;
    for (const PlacedJoints& figure : figures) {
        for (const Vec3& joint : figure.joints) include(bound, centred, joint, 0.0);
        include(bound, centred, headCentreOf(figure.joints), kHeadRadius);
    }
    if (!bound.any) return camera.distance;
    // Figures beyond a target far off them would let the eye pass the
    // target; the wheel's zoom and the walls want it in front of the eye.
    return std::max(bound.distance, nearPlane);
}

void fitFiguresInView(EditorState& state, std::int32_t width, std::int32_t height, double fieldOfViewDegrees,
                      double nearPlane) {
    const Scene* scene = state.scene;
    const std::int32_t current = state.currentFrame;
    if (scene == nullptr || current < 0 || current >= scene->count() || width <= 0 || height <= 0) return;
    std::vector<PlacedJoints> figures(std::size_t(scene->figureCount()));
    for (std::int32_t f = 0; f < scene->figureCount(); ++f) {
        Frame pose = scene->frameAt(f, current);
        solvePose(pose);
        placeJoints(pose, scene->placementAt(f, current), figures[std::size_t(f)].joints);
    }
    ScreenCamera camera = figureCamera(state, width, height, fieldOfViewDegrees);
    camera.target = cameraCentre(state);
    state.cameraDistance = static_cast<float>(fittedDistance(camera, figures, nearPlane));
}
