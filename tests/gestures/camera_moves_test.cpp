// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_moves.h"
#include "gestures/camera_views.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

namespace {

// A pixel of drag turns half a degree, and both angles wrap into 0 up to 360: 20 gives yaw 10, and
// -10 gives pitch -5, kept as 355. The second drag adds 350 and 5, so both reach 360 and must read
// 0.
TEST(CameraMovesTest, OrbitTurnsYawAndPitchWithinAFullTurn) {
    EditorState view;
    view.reset(nullptr);
    orbitCamera(view, 20, -10);
    EXPECT_FLOAT_EQ(view.yaw, 10.0f);
    EXPECT_FLOAT_EQ(view.pitch, 355.0f);
    orbitCamera(view, 700, 10);
    EXPECT_FLOAT_EQ(view.yaw, 0.0f);
    EXPECT_FLOAT_EQ(view.pitch, 0.0f);
}

// Under every camera the wheel brings the figure nearer until one more step
// would put a joint or the head out of the window or before the near plane.
TEST(CameraMovesTest, ZoomStopsWhereTheFigureWouldLeaveTheView) {
    Frame frame = standingFrame();
    solvePose(frame);
    for (const CameraCase& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        EditorState view;
        view.reset(nullptr);
        view.yaw = float(c.yaw);
        view.pitch = float(c.pitch);
        ScreenCamera camera = cameraFor(c);
        // Replaces the case's own distance, so that the camera starts where the reset view does,
        // at 4.
        camera.distance = 4.0;
        ASSERT_TRUE(figureInView(frame, camera, 1.0));
        zoomCamera(view, 100, frame, camera, 1.0);
        EXPECT_LT(view.cameraDistance, 4.0f);
        camera.distance = view.cameraDistance;
        EXPECT_TRUE(figureInView(frame, camera, 1.0));
        // A tenth nearer must already lose the figure, which shows that the zoom went as far as it
        // could and did not merely stop early.
        camera.distance = view.cameraDistance * 0.9f;
        EXPECT_FALSE(figureInView(frame, camera, 1.0));
        zoomCamera(view, -1000, frame, camera, 1.0);
        EXPECT_FLOAT_EQ(view.cameraDistance, kFarthestCamera);
    }
}

// A torso 50 units long puts joints far outside the window. Positive steps then leave the distance
// at 4, while a negative step still moves the camera away.
TEST(CameraMovesTest, AFigureOutOfViewIsNotZoomedNearer) {
    Frame frame = standingFrame();
    frame.limbs[TORSO].length = 50.0f;
    frame.limbs[TORSO].orientation.fromAngles(frame.limbs[TORSO].angleXY, 0.0f, 0.0f);
    solvePose(frame);
    EditorState view;
    view.reset(nullptr);
    zoomCamera(view, 3, frame, ScreenCamera{}, 1.0);
    EXPECT_EQ(view.cameraDistance, 4.0f);
    zoomCamera(view, -1, frame, ScreenCamera{}, 1.0);
    EXPECT_GT(view.cameraDistance, 4.0f);
}

TEST(CameraMovesTest, ViewpointsSetFixedAnglesAndResetRestoresTheStartCamera) {
    EditorState start;
    start.reset(nullptr);
    EditorState view = start;
    const struct {
        Viewpoint viewpoint;
        float yaw, pitch;
    } kViews[] = {{Viewpoint::Front, 0.0f, 0.0f}, {Viewpoint::Side, 90.0f, 0.0f}, {Viewpoint::Top, 0.0f, 90.0f}};
    for (const auto& v : kViews) {
        // Values that no fixed view uses, so a match below shows that the angle was set; the
        // distance has to stay 7.
        view.yaw = 123.0f;
        view.pitch = 45.0f;
        view.cameraDistance = 7.0f;
        showViewpoint(view, v.viewpoint);
        EXPECT_EQ(view.yaw, v.yaw);
        EXPECT_EQ(view.pitch, v.pitch);
        EXPECT_EQ(view.cameraDistance, 7.0f);
    }
    // The loop leaves pitch 90 and distance 7, so Start, unlike the fixed views, has to bring back
    // the distance too.
    showViewpoint(view, Viewpoint::Start);
    EXPECT_EQ(view.yaw, start.yaw);
    EXPECT_EQ(view.pitch, start.pitch);
    EXPECT_EQ(view.cameraDistance, start.cameraDistance);
}

}  // namespace
