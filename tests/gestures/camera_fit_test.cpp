// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_fit.h"
#include "gestures/camera_views.h"

#include "anim/placement.h"
#include "anim/scene.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kNear = 1.0;

struct Size {
    std::int32_t width, height;
};

constexpr Size kSizes[] = {{800, 600}, {600, 800}, {1600, 400}, {300, 300}, {401, 1203}};

// Arms straight up, one leg kicked forward: a figure longer than it is wide
// and reaching out of its plane.
Frame kicking() {
    Frame frame = standingFrame();
    frame.limbs[ARMUPR].angleXY = 1.5f;
    frame.limbs[ARMUPL].angleXY = 1.6f;
    frame.limbs[LEGUPR].angleYZ = 1.2f;
    return frame;
}

PlacedJoints placed(const Frame& pose, const Placement& placement) {
    Frame solved = pose;
    solvePose(solved);
    PlacedJoints out;
    placeJoints(solved, placement, out.joints);
    return out;
}

struct Figures {
    const char* name;
    std::vector<PlacedJoints> figures;
    Vec3 target;
};

std::vector<Figures> figureCases() {
    const Frame standing = standingFrame();
    return {
        {"standing at the origin", {placed(standing, {})}, {}},
        {"kicking, turned", {placed(kicking(), {0.0f, 0.0f, 0.0f, 0.7f})}, {}},
        {"two apart", {placed(standing, {}), placed(kicking(), {2.5f, 0.0f, -1.0f, 3.1f})}, {}},
        // Follow Figure off: the figure stands away from the point the camera
        // turns about and stays off centre.
        {"off the centre", {placed(standing, {3.0f, 0.4f, 1.0f, 0.0f})}, {}},
        // Follow Figure on: the camera turns about the root.
        {"followed", {placed(kicking(), {3.0f, 0.4f, 1.0f, 0.0f})}, {3.0f, 0.4f, 1.0f}},
    };
}

// Points on the head's sphere, spread evenly, where the drawing puts it.
std::vector<Vec3> headSurface(const PlacedJoints& figure) {
    Vec3 up = figure.joints[NECK] - figure.joints[TORSO];
    normalize(up);
    Vec3 centre = figure.joints[NECK];
    centre += up * float(kHeadRadius);
    std::vector<Vec3> points;
    const int n = 4000;
    const double golden = std::acos(-1.0) * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < n; ++i) {
        const double y = 1.0 - 2.0 * (i + 0.5) / n;
        const double ring = std::sqrt(1.0 - y * y);
        const double a = golden * i;
        points.push_back({float(centre.x + kHeadRadius * ring * std::cos(a)), float(centre.y + kHeadRadius * y),
                          float(centre.z + kHeadRadius * ring * std::sin(a))});
    }
    return points;
}

struct Reach {
    double filled = 0.0;      // the largest share of the half width or height any point takes
    double nearest = 1e300;   // the smallest eye depth of any point
    bool behind = false;      // a point at or behind the eye
};

Reach reachOf(const ScreenCamera& camera, const std::vector<PlacedJoints>& figures) {
    Reach reach;
    for (const PlacedJoints& figure : figures) {
        std::vector<Vec3> points(std::begin(figure.joints), std::end(figure.joints));
        const std::vector<Vec3> head = headSurface(figure);
        points.insert(points.end(), head.begin(), head.end());
        for (const Vec3& p : points) {
            double x = 0.0, y = 0.0;
            if (!camera.project(p, &x, &y)) {
                reach.behind = true;
                continue;
            }
            reach.filled = std::fmax(reach.filled, std::fmax(std::fabs(x - camera.width / 2.0) / (camera.width / 2.0),
                                                             std::fabs(y - camera.height / 2.0) / (camera.height / 2.0)));
            reach.nearest = std::fmin(reach.nearest, -double(camera.toEye(p).z));
        }
    }
    return reach;
}

// Under every camera and picture shape the fitted distance shows every joint
// and the whole head inside the margin and beyond the near plane, and it is
// the nearest such: a tenth of a unit nearer, something leaves the margin or
// comes before the near plane, unless the eye would come within the near
// plane's distance of the target.
TEST(CameraFitTest, EveryFigureFillsThePictureUpToTheMargin) {
    for (const Figures& f : figureCases()) {
        for (const CameraCase& c : kCameraCases) {
            for (const Size& size : kSizes) {
                SCOPED_TRACE(std::string(f.name) + ", " + c.name + ", " + std::to_string(size.width) + " x " +
                             std::to_string(size.height));
                ScreenCamera camera = cameraFor(c);
                camera.width = size.width;
                camera.height = size.height;
                camera.target = f.target;
                camera.distance = fittedDistance(camera, f.figures, kNear);
                const Reach fitted = reachOf(camera, f.figures);
                EXPECT_FALSE(fitted.behind);
                EXPECT_LE(fitted.filled, kFitFilled + 1e-4);
                EXPECT_GE(fitted.nearest, kNear - 1e-4);

                if (camera.distance < kNear + 0.1) {
                    EXPECT_EQ(camera.distance, kNear);
                    continue;
                }
                camera.distance -= 0.1;
                const Reach nearer = reachOf(camera, f.figures);
                EXPECT_TRUE(nearer.behind || nearer.filled > kFitFilled || nearer.nearest < kNear)
                    << "filled " << nearer.filled << ", nearest " << nearer.nearest;
            }
        }
    }
}

// Joints at infinity, as a file's huge lengths make them, are left out
// instead of taking the camera with them; with no joint left the distance
// stays.
TEST(CameraFitTest, JointsAtInfinityAreLeftOut) {
    ScreenCamera camera;
    camera.distance = 7.0;
    PlacedJoints lost = placed(standingFrame(), {});
    for (Vec3& joint : lost.joints) joint = {INFINITY, 0.0f, NAN};
    EXPECT_EQ(fittedDistance(camera, {lost}, kNear), 7.0);

    PlacedJoints partly = placed(standingFrame(), {});
    const PlacedJoints whole = partly;
    partly.joints[FEETL] = {INFINITY, INFINITY, 0.0f};
    const double withLost = fittedDistance(camera, {whole, partly}, kNear);
    EXPECT_TRUE(std::isfinite(withLost));
    EXPECT_DOUBLE_EQ(withLost, fittedDistance(camera, {whole}, kNear));
}

Scene twoFigures() {
    FrameSequence poses;
    poses.append(standingFrame());
    poses.append(kicking());
    Scene scene = Scene::ofSequence(poses);
    scene.setPlacement(0, 1, {-4.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(scene.addCopyOf(0), 1);
    return scene;
}

// Fit Figure fits the current frame of every figure where it is placed,
// about the followed root with Follow Figure, keeping the camera's angles.
TEST(CameraFitTest, FitFiguresInViewFitsTheCurrentFrameOfEveryFigure) {
    Scene scene = twoFigures();
    for (const std::int32_t follow : {0, 1}) {
        SCOPED_TRACE(follow);
        EditorState state;
        state.reset(&scene);
        state.yaw = 30.0f;
        state.pitch = 10.0f;
        state.currentFrame = 1;
        state.selectedFigure = 1;
        state.followFigure = follow;
        fitFiguresInView(state, 800, 600, 90.0, kNear);
        EXPECT_EQ(state.yaw, 30.0f);
        EXPECT_EQ(state.pitch, 10.0f);

        std::vector<PlacedJoints> figures;
        for (std::int32_t f = 0; f < 2; ++f) figures.push_back(placed(scene.frameAt(f, 1), scene.placementAt(f, 1)));
        ScreenCamera camera = figureCamera(state, 800, 600, 90.0);
        const Placement& root = scene.placementAt(1, 1);
        if (follow != 0) camera.target = {root.x, root.y, root.z};
        EXPECT_NEAR(state.cameraDistance, fittedDistance(camera, figures, kNear), 1e-4);
        const Reach fitted = reachOf(camera, figures);
        EXPECT_LE(fitted.filled, kFitFilled + 1e-4);
        EXPECT_GT(fitted.filled, 0.8);
    }
}

TEST(CameraFitTest, FitFiguresInViewOutsideTheFramesChangesNothing) {
    Scene scene = twoFigures();
    EditorState state;
    state.reset(&scene);
    state.cameraDistance = 9.0f;
    state.currentFrame = 2;
    fitFiguresInView(state, 800, 600, 90.0, kNear);
    EXPECT_EQ(state.cameraDistance, 9.0f);
}

}  // namespace
