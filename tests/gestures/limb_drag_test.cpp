// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_views.h"
#include "gestures/limb_drag.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

Vec3 unit(const Vec3& v) {
    const double n = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    return {float(v.x / n), float(v.y / n), float(v.z / n)};
}

void expectSameDirection(const Vec3& a, const Vec3& b, double tolerance) {
    const Vec3 ua = unit(a), ub = unit(b);
    EXPECT_NEAR(ua.x, ub.x, tolerance);
    EXPECT_NEAR(ua.y, ub.y, tolerance);
    EXPECT_NEAR(ua.z, ub.z, tolerance);
}

TEST(LimbDragTest, DirectionMatchesForwardKinematics) {
    Frame frame = standingFrame();
    const float angles[][3] = {{0.3f, 0.0f, 0.0f}, {-2.0f, 0.7f, 1.1f}, {4.0f, -1.2f, -3.0f}, {0.0f, 1.0f, 0.5f}};
    for (const auto& a : angles) {
        Limb& limb = frame.limbs[ARMDOWNR];
        limb.angleXY = a[0];
        limb.angleYZ = a[1];
        limb.angleZX = a[2];
        limb.orientation.fromAngles(a[0], a[1], a[2]);
        solvePose(frame);
        const Vec3 solved = frame.limbs[ARMDOWNR].position - frame.limbs[ARMUPR].position;
        expectSameDirection(limbDirection(a[0], a[1], a[2]), solved, 1e-5);
    }
}

// Drags of the right forearm's end to points around it, under every camera:
// afterwards the forearm points at the point under the pointer in the plane
// through its start joint facing the camera, its twist angle is untouched and
// both increments are the smallest (within half a turn).
TEST(LimbDragTest, TheEndFollowsThePointerInTheCameraFacingPlane) {
    const double offsets[][2] = {{40.0, 0.0}, {0.0, -55.0}, {-30.0, 25.0}, {60.0, 70.0}, {-5.0, -90.0}};
    for (const CameraCase& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        const ScreenCamera camera = cameraFor(c);
        for (const auto& offset : offsets) {
            Frame frame = standingFrame();
            solvePose(frame);
            const Vec3 joint = frame.limbs[ARMUPR].position;
            double x = 0, y = 0;
            ASSERT_TRUE(camera.project(frame.limbs[ARMDOWNR].position, &x, &y));
            x += offset[0];
            y += offset[1];
            const Limb before = frame.limbs[ARMDOWNR];
            const LimbTurn turn = dragLimbEnd(frame, ARMDOWNR, camera, x, y);
            EXPECT_LE(std::fabs(turn.dXY), kPi + 1e-6);
            EXPECT_LE(std::fabs(turn.dZX), kPi + 1e-6);
            adjustLimb(frame, ARMDOWNR, turn.dXY, 0.0f, turn.dZX, 0.0f, 1);
            solvePose(frame);
            const Limb& after = frame.limbs[ARMDOWNR];
            EXPECT_EQ(after.angleYZ, before.angleYZ);
            EXPECT_EQ(after.length, before.length);
            expectSameDirection(after.position - joint, camera.pointInPlane(joint, x, y) - joint, 1e-4);
            // On the window the end lies on the ray from the joint through the pointer.
            double jx = 0, jy = 0, ex = 0, ey = 0;
            camera.project(joint, &jx, &jy);
            camera.project(after.position, &ex, &ey);
            EXPECT_NEAR(std::atan2(ey - jy, ex - jx), std::atan2(y - jy, x - jx), 1e-3);
        }
    }
}

TEST(LimbDragTest, PointingWhereTheLimbPointsTurnsNothing) {
    Frame frame = standingFrame();
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        const Limb& l = frame.limbs[limb];
        const LimbTurn turn = turnToward(l, limbDirection(l.angleXY, l.angleYZ, l.angleZX));
        EXPECT_NEAR(turn.dXY, 0.0f, 1e-5) << kLimbNames[limb];
        EXPECT_NEAR(turn.dZX, 0.0f, 1e-5) << kLimbNames[limb];
    }
}

// Dragging the end round and round in the front view turns angleXY on
// continuously past +-180 degrees, so playback turns the way the user
// dragged; it never jumps back by a full turn.
TEST(LimbDragTest, AnglesRunOnPastAHalfTurnWithoutWrapping) {
    Frame frame = standingFrame();
    ScreenCamera camera;
    const float start = frame.limbs[ARMDOWNR].angleXY;
    double previous = start;
    for (int step = 1; step <= 72; ++step) {
        solvePose(frame);
        const Vec3 joint = frame.limbs[ARMUPR].position;
        double jx = 0, jy = 0;
        camera.project(joint, &jx, &jy);
        // Counter-clockwise on the screen: y grows downward.
        const double a = double(start) + step * (kPi / 18.0);
        const LimbTurn turn = dragLimbEnd(frame, ARMDOWNR, camera, jx + 50.0 * std::cos(a), jy - 50.0 * std::sin(a));
        adjustLimb(frame, ARMDOWNR, turn.dXY, 0.0f, turn.dZX, 0.0f, 0);
        const double now = frame.limbs[ARMDOWNR].angleXY;
        EXPECT_NEAR(now - previous, kPi / 18.0, 1e-4) << "step " << step;
        EXPECT_NEAR(frame.limbs[ARMDOWNR].angleZX, 0.0f, 1e-5) << "step " << step;
        previous = now;
    }
    EXPECT_NEAR(frame.limbs[ARMDOWNR].angleXY, double(start) + 4.0 * kPi, 1e-3);
}

TEST(LimbDragTest, AlterChildrenCarriesTheTurnAsThePanelDoes) {
    Frame frame = standingFrame();
    solvePose(frame);
    ScreenCamera camera;
    double x = 0, y = 0;
    camera.project(frame.limbs[ARMUPR].position, &x, &y);
    const LimbTurn turn = dragLimbEnd(frame, ARMUPR, camera, x - 40.0, y - 10.0);
    Frame dragged = frame;
    adjustLimb(dragged, ARMUPR, turn.dXY, 0.0f, turn.dZX, 0.0f, 1);
    EXPECT_FLOAT_EQ(dragged.limbs[ARMDOWNR].angleXY - frame.limbs[ARMDOWNR].angleXY, turn.dXY);
    EXPECT_FLOAT_EQ(dragged.limbs[ARMDOWNR].angleZX - frame.limbs[ARMDOWNR].angleZX, turn.dZX);
}

TEST(LimbDragTest, ShiftDragStretchesAlongTheLimb) {
    Frame frame = standingFrame();
    solvePose(frame);
    ScreenCamera camera;
    // The right forearm hangs almost straight down in the picture plane.
    const Vec3 joint = frame.limbs[ARMUPR].position;
    const Vec3 end = frame.limbs[ARMDOWNR].position;
    const Vec3 beyond{joint.x + 2.0f * (end.x - joint.x), joint.y + 2.0f * (end.y - joint.y), joint.z};
    double x = 0, y = 0;
    camera.project(beyond, &x, &y);
    EXPECT_NEAR(stretchLimbEnd(frame, ARMDOWNR, camera, x, y), frame.limbs[ARMDOWNR].length, 1e-4);
    // Past the joint the length stops at 0.
    camera.project(joint, &x, &y);
    EXPECT_NEAR(stretchLimbEnd(frame, ARMDOWNR, camera, x, y - 100.0), -frame.limbs[ARMDOWNR].length, 1e-6);
}

TEST(LimbDragTest, AnUnreachableDirectionGivesTheNearestReachable) {
    // Twisted by 60 degrees, the limb's end cannot rise above y = cos 60.
    Limb limb;
    limb.angleYZ = float(kPi / 3.0);
    const LimbTurn turn = turnToward(limb, {0.0f, 1.0f, 0.0f});
    const Vec3 d = limbDirection(turn.dXY, limb.angleYZ, turn.dZX);
    EXPECT_NEAR(d.y, 0.5, 1e-5);
    EXPECT_TRUE(std::isfinite(turn.dZX));
    const LimbTurn none = turnToward(limb, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(none.dXY, 0.0f);
    EXPECT_EQ(none.dZX, 0.0f);
}

}  // namespace
