// SPDX-License-Identifier: GPL-3.0-or-later
// --fit's camera, checked by projecting as the preview's pointer does:
// every joint and every point of every head's ball in every sample lands
// within the margin of the picture.
#include "export/fit_camera.h"
#include "export/scene_fixtures.h"
#include "gestures/screen_camera.h"
#include "pose/rig.h"
#include "preview/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using scene_fixtures::armsDown;
using scene_fixtures::figureOf;
using scene_fixtures::plannedScene;

struct FitCase {
    const char* name;
    Scene scene;
    float yaw, pitch;
    std::int32_t width, height;
};

// Arms down, so that the tops of the heads are the figures' highest points:
// a joint grown by the head's radius never holds the picture for them.
Scene standing(const std::vector<Placement>& placements) {
    std::vector<SceneFigure> figures;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        figures.push_back(figureOf("Figure " + std::to_string(i + 1), kFigurePalette[i % kFigurePaletteSize],
                                   {armsDown(500), armsDown(500)}, {placements[i], placements[i]}));
    }
    return Scene::ofFigures(std::move(figures));
}

// How far out of the margin a point lands: the larger of its share of the
// filled half width and half height, less 1 (negative inside). At or
// behind the near plane counts as far out.
double overshoot(const ScreenCamera& camera, const Vec3& p) {
    const Vec3 e = camera.toEye(p);
    if (-double(e.z) < kNearPlane) return 1.0;
    double x = 0.0, y = 0.0;
    if (!camera.project(p, &x, &y)) return 1.0;
    const double halfWidth = 0.5 * camera.width * 0.9;
    const double halfHeight = 0.5 * camera.height * 0.9;
    return std::max(std::fabs(x - 0.5 * camera.width) / halfWidth, std::fabs(y - 0.5 * camera.height) / halfHeight) -
           1.0;
}

TEST(FitCamera, EveryJointAndEveryPointOfEveryHeadIsInsideTheMargin) {
    FitCase cases[] = {
        // Seen from above, the head is the figure's nearest point and its
        // highest in the picture: its ball holds the picture.
        {"StandingAlone", standing({{0, 0, 0, 0}}), 0.0f, 30.0f, 800, 300},
        {"FarApartInATallPicture", standing({{-2, 0, 0, 0}, {2, 0, 0, 0}}), 0.0f, 45.0f, 300, 800},
        {"InARow", standing({{0, 0, -4, 0}, {0, 0.5f, 0, 0}, {0, 0, 4, 1.0f}}), 10.0f, 60.0f, 640, 240},
        {"TurnedApart", standing({{-3, 0, -2, 0}, {3, 1.0f, 2, 2.0f}}), 60.0f, 40.0f, 900, 300},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationSampler sampler = plannedScene(c.scene, 30);
        ExportView view;
        view.yaw = c.yaw;
        view.pitch = c.pitch;
        view.width = c.width;
        view.height = c.height;
        view.fit = true;
        const CameraAim aim = fitCamera(sampler, view);
        ScreenCamera camera;
        camera.yaw = c.yaw;
        camera.pitch = c.pitch;
        camera.distance = aim.distance;
        camera.target = aim.target;
        camera.fieldOfViewDegrees = kFieldOfViewDegrees;
        camera.width = c.width;
        camera.height = c.height;
        double worst = -1.0;
        Vec3 joints[kLimbCount];
        for (std::int64_t k = 0; k < sampler.count(); ++k) {
            for (std::int32_t f = 0; f < sampler.figureCount(); ++f) {
                sampler.placedJointsAt(k, f, joints);
                for (const Vec3& joint : joints) worst = std::max(worst, overshoot(camera, joint));
                // The head as it is drawn: a ball kHeadRadius beyond the neck's end.
                Vec3 up = joints[NECK] - joints[TORSO];
                normalize(up);
                Vec3 centre = joints[NECK];
                centre += up * static_cast<float>(kHeadRadius);
                constexpr int kRings = 90;
                for (int i = 0; i <= kRings; ++i) {
                    const double polar = 3.14159265358979323846 * i / kRings;
                    for (int j = 0; j < 2 * kRings; ++j) {
                        const double around = 3.14159265358979323846 * j / kRings;
                        const Vec3 offset{static_cast<float>(std::sin(polar) * std::cos(around)),
                                          static_cast<float>(std::cos(polar)),
                                          static_cast<float>(std::sin(polar) * std::sin(around))};
                        Vec3 p = centre;
                        p += offset * static_cast<float>(kHeadRadius);
                        worst = std::max(worst, overshoot(camera, p));
                    }
                }
            }
        }
        // Inside, up to the float rounding of the aim.
        EXPECT_LE(worst, 1e-5);
        // And tight: something reaches the margin.
        EXPECT_GT(worst, -0.02);
    }
}

}  // namespace
