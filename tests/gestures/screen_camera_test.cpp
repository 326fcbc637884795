// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_views.h"
#include "gestures/screen_camera.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenCameraTest, TheStartCameraPutsTheRootInTheMiddle) {
    ScreenCamera camera;
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(camera.project({0.0f, 0.0f, 0.0f}, &x, &y));
    EXPECT_DOUBLE_EQ(x, 400.0);
    EXPECT_DOUBLE_EQ(y, 300.0);
    // 90 degrees high: at depth 4 the window's half height of 300 pixels is 4 units.
    ASSERT_TRUE(camera.project({1.0f, 1.0f, 0.0f}, &x, &y));
    EXPECT_NEAR(x, 475.0, 1e-4);
    EXPECT_NEAR(y, 225.0, 1e-4);
    // Model +z comes toward the eye.
    EXPECT_NEAR(camera.toEye({0.0f, 0.0f, 1.0f}).z, -3.0f, 1e-6);
}

TEST(ScreenCameraTest, PointsBehindTheEyeHaveNoWindowPoint) {
    ScreenCamera camera;
    double x = 0.0, y = 0.0;
    EXPECT_FALSE(camera.project({0.0f, 0.0f, 5.0f}, &x, &y));
}

// The point under the pointer, in the plane through an anchor, projects back
// onto the pointer and keeps the anchor's depth.
TEST(ScreenCameraTest, PointInPlaneLiesUnderThePointer) {
    const Vec3 anchor{0.3f, 0.8f, -0.2f};
    for (const CameraCase& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        const ScreenCamera camera = cameraFor(c);
        for (const double px : {10.5, 400.0, 733.25}) {
            const Vec3 p = camera.pointInPlane(anchor, px, 123.5);
            double x = 0.0, y = 0.0;
            ASSERT_TRUE(camera.project(p, &x, &y));
            EXPECT_NEAR(x, px, 1e-3);
            EXPECT_NEAR(y, 123.5, 1e-3);
            EXPECT_NEAR(camera.toEye(p).z, camera.toEye(anchor).z, 1e-5);
        }
    }
}

}  // namespace
