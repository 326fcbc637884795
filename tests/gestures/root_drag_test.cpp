// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/placement.h"
#include "gestures/camera_views.h"
#include "gestures/root_drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

Vec3 plus(Vec3 a, const Vec3& b) {
    a += b;
    return a;
}

struct WindowPoint {
    double x, y;
};

WindowPoint shown(const ScreenCamera& camera, const Vec3& p) {
    WindowPoint w{};
    EXPECT_TRUE(camera.project(p, &w.x, &w.y));
    return w;
}

// Roots where a figure may stand: at the origin, moved and raised, far off.
const Vec3 kRoots[] = {{0.0f, 0.0f, 0.0f}, {1.5f, 0.4f, -0.5f}, {-2.0f, -0.3f, 1.0f}};
// Steps over the ground from the root, in model units.
const Vec3 kSteps[] = {{0.3f, 0.0f, -0.2f}, {-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.4f}, {0.05f, 0.0f, 0.05f}};

// Wherever the eye sees the ground from high or low enough, the spot of the
// ground under the pointer stays under it: a drag from the root's window
// point to that of a spot beside it moves the root onto that spot.
TEST(RootDragTest, OverTheGroundTheRootFollowsTheSpotUnderThePointer) {
    for (const CameraCase& c : kCameraCases) {
        if (c.pitch == 0.0) continue;   // the level views: next test
        const ScreenCamera camera = cameraFor(c);
        for (const Vec3& root : kRoots) {
            const Vec3 eye = camera.toModel({0.0f, 0.0f, 0.0f});
            const Vec3 sight = root - eye;
            const double elevation = std::asin(std::fabs(sight.y) / std::sqrt(sight.x * sight.x + sight.y * sight.y + sight.z * sight.z));
            if (elevation < 0.2) continue;   // too near edge-on: the level case
            for (const Vec3& step : kSteps) {
                SCOPED_TRACE(std::string(c.name) + ", root (" + std::to_string(root.x) + ", " +
                             std::to_string(root.y) + ", " + std::to_string(root.z) + "), step (" +
                             std::to_string(step.x) + ", " + std::to_string(step.z) + ")");
                const WindowPoint from = shown(camera, root);
                const WindowPoint to = shown(camera, plus(root, step));
                const Vec3 moved = moveOverGround(root, camera, from.x, from.y, to.x, to.y);
                EXPECT_NEAR(moved.x, step.x, 2e-4);
                EXPECT_EQ(moved.y, 0.0f);
                EXPECT_NEAR(moved.z, step.z, 2e-4);
            }
        }
    }
}

// Seen edge-on, the ground gives no depth: the figure moves sideways as the
// eye sees it, by the pointer's distance at the root, and not at all for
// motion up and down. The start camera is such a view.
TEST(RootDragTest, ALevelCameraMovesTheFigureSidewaysOnly) {
    const struct {
        const char* name;
        double yaw;
        Vec3 root;
        double dx, dy;      // pointer motion, pixels
        float mx, mz;       // the move
    } cases[] = {
        // 75 pixels a unit at depth 4, 50 at depth 6.
        {"front, right", 0.0, {0.0f, 0.0f, 0.0f}, 30.0, 0.0, 0.4f, 0.0f},
        {"front, left and up", 0.0, {0.0f, 0.0f, 0.0f}, -15.0, -40.0, -0.2f, 0.0f},
        {"front, straight down", 0.0, {0.0f, 0.0f, 0.0f}, 0.0, 50.0, 0.0f, 0.0f},
        {"front, farther root", 0.0, {0.5f, 0.0f, -2.0f}, 30.0, 10.0, 0.6f, 0.0f},
        {"side, right", 90.0, {0.0f, 0.0f, 0.0f}, 30.0, 5.0, 0.0f, 0.4f},
        {"behind, right", 180.0, {0.0f, 0.0f, 0.0f}, 30.0, 0.0, -0.4f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenCamera camera;
        camera.yaw = c.yaw;
        const WindowPoint from = shown(camera, c.root);
        const Vec3 moved = moveOverGround(c.root, camera, from.x, from.y, from.x + c.dx, from.y + c.dy);
        EXPECT_NEAR(moved.x, c.mx, 1e-5);
        EXPECT_EQ(moved.y, 0.0f);
        EXPECT_NEAR(moved.z, c.mz, 1e-5);
    }
}

// Near the horizon a pointer step would be a leap along the ground; so close
// to edge-on the move stays of the size the pointer's motion has at the root.
TEST(RootDragTest, ANearlyLevelCameraNeverThrowsTheFigureToTheHorizon) {
    for (const double pitch : {0.5, 2.0, 4.9, 5.1, 8.0, 355.0, 359.5}) {
        ScreenCamera camera;
        camera.pitch = pitch;
        camera.yaw = 25.0;
        const Vec3 root{0.2f, 0.1f, -0.3f};
        const WindowPoint from = shown(camera, root);
        for (const double dy : {-120.0, -30.0, -3.0, 3.0, 30.0, 120.0}) {
            SCOPED_TRACE("pitch " + std::to_string(pitch) + ", " + std::to_string(dy) + " pixels");
            const Vec3 moved = moveOverGround(root, camera, from.x, from.y, from.x + 7.0, from.y + dy);
            ASSERT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.z));
            // The ground within view of a ray at least 5 degrees below the
            // eye, 4 units from the root: about 4 units away at most.
            EXPECT_LT(std::hypot(moved.x, moved.z), 5.0);
        }
    }
}

TEST(RootDragTest, BehindTheEyeTheRootMovesNowhere) {
    ScreenCamera camera;   // the eye at z = 4, looking along -z
    const Vec3 behind{0.0f, 0.0f, 5.0f};
    const Vec3 moved = moveOverGround(behind, camera, 400.0, 300.0, 450.0, 320.0);
    EXPECT_EQ(moved.x, 0.0f);
    EXPECT_EQ(moved.z, 0.0f);
    EXPECT_EQ(raiseByPointer(behind, camera, 300.0, 250.0), 0.0f);
    EXPECT_FALSE(pointerOnRoot(behind, camera, 400.0, 300.0));
}

// Screen up is +y, by the pointer's distance at the root's depth.
TEST(RootDragTest, ShiftDragRaisesByThePointersDistanceAtTheRoot) {
    const struct {
        const char* name;
        CameraCase camera;
        Vec3 root;
        double fromY, toY;
        float rise;
    } cases[] = {
        {"front, up", {"", 0.0, 0.0, 4.0}, {0.0f, 0.0f, 0.0f}, 300.0, 270.0, 0.4f},
        {"front, down", {"", 0.0, 0.0, 4.0}, {1.0f, 0.5f, 0.0f}, 300.0, 345.0, -0.6f},
        {"front, farther root", {"", 0.0, 0.0, 4.0}, {0.0f, 0.0f, -2.0f}, 200.0, 170.0, 0.6f},
        {"from above", {"", 0.0, 75.0, 4.0}, {0.0f, 0.0f, 0.0f}, 310.0, 280.0, 0.4f},
        {"side, near", {"", 90.0, 0.0, 2.5}, {0.0f, 0.0f, 0.0f}, 300.0, 240.0, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(raiseByPointer(c.root, cameraFor(c.camera), c.fromY, c.toY), c.rise, 1e-5);
    }
}

// Rightward turns to +facing: the side of the figure nearer a level eye
// follows the pointer to the right, from in front and from behind.
TEST(RootDragTest, CtrlDragTurnsTheNearSideWithThePointer) {
    EXPECT_NEAR(turnByPointer(100.0, 163.0), 0.63f, 1e-6);
    EXPECT_NEAR(turnByPointer(400.0, 385.0), -0.15f, 1e-6);
    EXPECT_EQ(turnByPointer(250.0, 250.0), 0.0f);
    for (const double yaw : {0.0, 90.0, 180.0, 300.0}) {
        SCOPED_TRACE("yaw " + std::to_string(yaw));
        ScreenCamera camera;
        camera.yaw = yaw;
        // A joint half a unit out towards the eye, where a figure's front is.
        const Vec3 eye = camera.toModel({0.0f, 0.0f, 0.0f});
        const double reach = 0.5 / std::hypot(eye.x, eye.z);
        Frame frame;
        frame.limbs[ARMDOWNR].position = {float(eye.x * reach), 0.0f, float(eye.z * reach)};
        Vec3 before[kLimbCount], after[kLimbCount];
        placeJoints(frame, Placement{}, before);
        placeJoints(frame, Placement{0.0f, 0.0f, 0.0f, turnByPointer(400.0, 420.0)}, after);
        EXPECT_GT(shown(camera, after[ARMDOWNR]).x, shown(camera, before[ARMDOWNR]).x + 5.0);
    }
}

TEST(RootDragTest, APressTakesTheHandleWithinItsRadius) {
    for (const CameraCase& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        const ScreenCamera camera = cameraFor(c);
        const Vec3 root{1.5f, 0.4f, -0.5f};
        const WindowPoint at = shown(camera, root);
        EXPECT_TRUE(pointerOnRoot(root, camera, at.x, at.y));
        EXPECT_TRUE(pointerOnRoot(root, camera, at.x + 5.0, at.y - 5.0));
        EXPECT_TRUE(pointerOnRoot(root, camera, at.x, at.y + 7.9));
        EXPECT_FALSE(pointerOnRoot(root, camera, at.x + 8.1, at.y));
        EXPECT_FALSE(pointerOnRoot(root, camera, at.x - 6.0, at.y - 6.0));
    }
}

}  // namespace
