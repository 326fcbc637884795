// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_views.h"
#include "gestures/limb_pick.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Frame solvedStanding() {
    Frame frame = standingFrame();
    solvePose(frame);
    return frame;
}

bool midpointOf(const Frame& frame, const ScreenCamera& camera, int limb, double* x, double* y) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    if (!camera.project(frame.limbs[kLimbParents[limb]].position, &ax, &ay) ||
        !camera.project(frame.limbs[limb].position, &bx, &by))
        return false;
    *x = (ax + bx) / 2.0;
    *y = (ay + by) / 2.0;
    return true;
}

// Whether another limb's projected segment passes within `reach` pixels of
// (x, y): where two lie on one another the pick cannot tell them apart.
bool crowded(const Frame& frame, const ScreenCamera& camera, int limb, double x, double y, double reach) {
    for (int other = TORSO; other < kLimbCount; ++other) {
        if (other == limb) continue;
        double ax = 0, ay = 0, bx = 0, by = 0;
        camera.project(frame.limbs[kLimbParents[other]].position, &ax, &ay);
        camera.project(frame.limbs[other].position, &bx, &by);
        for (int step = 0; step <= 100; ++step) {
            const double t = step / 100.0;
            if (std::hypot(ax + t * (bx - ax) - x, ay + t * (by - ay) - y) < reach) return true;
        }
    }
    return false;
}

// The head is drawn over the lines, so inside its outline it is what is hit.
bool underHead(const Frame& frame, const ScreenCamera& camera, double x, double y) {
    Vec3 offset = frame.limbs[NECK].position - frame.limbs[TORSO].position;
    normalize(offset);
    Vec3 centre = frame.limbs[NECK].position;
    centre += offset * float(kHeadRadius);
    double cx = 0, cy = 0;
    camera.project(centre, &cx, &cy);
    const double radius = kHeadRadius * camera.pixelsPerUnit(-double(camera.toEye(centre).z));
    return std::hypot(x - cx, y - cy) <= radius + kPickRadius;
}

TEST(LimbPickTest, AClickOnALimbsMidpointPicksIt) {
    const Frame frame = solvedStanding();
    for (const CameraCase& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        const ScreenCamera camera = cameraFor(c);
        int tested = 0;
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            double x = 0, y = 0;
            if (!midpointOf(frame, camera, limb, &x, &y) || crowded(frame, camera, limb, x, y, 1.0) ||
                (limb != NECK && underHead(frame, camera, x, y)))
                continue;
            EXPECT_EQ(pickLimb(frame, camera, x, y), limb) << kLimbNames[limb];
            ++tested;
            // A few pixels off still hits where no other limb is nearer.
            if (!crowded(frame, camera, limb, x + 3.0, y + 2.0, 8.0) && !underHead(frame, camera, x + 3.0, y + 2.0)) {
                EXPECT_EQ(pickLimb(frame, camera, x + 3.0, y + 2.0), limb) << kLimbNames[limb];
            }
        }
        EXPECT_GE(tested, 3);
    }
}

TEST(LimbPickTest, TheHeadPicksTheNeckAndEmptySpaceNothing) {
    const Frame frame = solvedStanding();
    ScreenCamera camera;
    // The head's centre sits 0.4 above the NECK's end in the standing pose.
    Vec3 head = frame.limbs[NECK].position;
    head.y += 0.4f;
    double x = 0, y = 0;
    ASSERT_TRUE(camera.project(head, &x, &y));
    EXPECT_EQ(pickLimb(frame, camera, x + 10.0, y - 10.0), NECK);
    EXPECT_EQ(pickLimb(frame, camera, 20.0, 20.0), ORIGIN);
    EXPECT_EQ(pickLimbEnd(frame, camera, 20.0, 20.0), ORIGIN);
}

TEST(LimbPickTest, AnEndPicksTheLimbItEnds) {
    const Frame frame = solvedStanding();
    for (const CameraCase& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        const ScreenCamera camera = cameraFor(c);
        for (int limb : {ARMDOWNR, ARMDOWNL, FEETR, NECK}) {
            double x = 0, y = 0;
            ASSERT_TRUE(camera.project(frame.limbs[limb].position, &x, &y));
            const int picked = pickLimbEnd(frame, camera, x + 1.0, y);
            // Ends that fall on one pixel (left and right from the side) are
            // the same point to the pointer.
            double px = 0, py = 0;
            camera.project(frame.limbs[picked].position, &px, &py);
            EXPECT_LT(std::hypot(px - x, py - y), 1.0) << kLimbNames[limb];
        }
    }
}

}  // namespace
