// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/pose_reset.h"

#include "frame_compare.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

namespace {

// The standing pose with every limb turned and stretched, so that each
// reset has something to undo.
Frame bentPose() {
    Frame frame = standingFrame();
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        // The final 0 keeps each turn to its own limb; with children carried along, a foot would
        // also collect the increments of the limbs above it. angleZX gains 0.3 on each limb, while
        // the other increments grow with the limb's number.
        adjustLimb(frame, limb, 0.1f * limb, -0.07f * limb, 0.3f, 0.05f * limb, 0);
    }
    // These three have to come through resetPose unchanged, so a reset that assigned the whole
    // standing frame would show here.
    frame.interval = 1234;
    frame.frequency = 4;
    frame.easing = SINUS;
    return frame;
}

void expectStanding(const Limb& limb, int id) {
    const Frame standing = standingFrame();
    const Limb& rest = standing.limbs[id];
    // The comparison is exact because a reset must store the standing values themselves; adding a
    // difference back to a bent float can miss them by a rounding step.
    EXPECT_EQ(limb.angleXY, rest.angleXY) << kLimbNames[id];
    EXPECT_EQ(limb.angleYZ, rest.angleYZ) << kLimbNames[id];
    EXPECT_EQ(limb.angleZX, rest.angleZX) << kLimbNames[id];
    EXPECT_EQ(limb.length, rest.length) << kLimbNames[id];
    // The orientation holds the same turn as the three angles, so a reset of the angles alone
    // would leave the two in disagreement.
    EXPECT_TRUE(sameComponents(limb.orientation, rest.orientation)) << kLimbNames[id];
}

TEST(PoseReset, LimbAloneTakesTheStandingValues) {
    const Frame bent = bentPose();
    Frame frame = bent;
    resetLimb(frame, ARMUPR, 0);
    expectStanding(frame.limbs[ARMUPR], ARMUPR);
    for (int limb = ORIGIN; limb < kLimbCount; ++limb) {
        if (limb == ARMUPR) continue;
        EXPECT_TRUE(sameLimb(frame.limbs[limb], bent.limbs[limb])) << kLimbNames[limb];
    }
}

// With Alter Children the limb's whole subtree turns with it, as the panel
// turns it: every descendant by the limb's own angle increments.
TEST(PoseReset, ChildrenTurnByTheLimbsIncrements) {
    const Frame bent = bentPose();
    Frame frame = bent;
    resetLimb(frame, WAIST, 1);
    expectStanding(frame.limbs[WAIST], WAIST);
    const Limb& before = bent.limbs[WAIST];
    const Frame standing = standingFrame();
    const Limb& rest = standing.limbs[WAIST];
    for (const int child : {LEGUPR, LEGUPL, LEGDOWNR, LEGDOWNL, FEETR, FEETL}) {
        // Both sides are differences of rounded floats, hence the tolerance. The waist was bent by
        // 0.3 in angleZX, so its reset lowers that angle by about 0.3 in each leg limb too.
        EXPECT_NEAR(frame.limbs[child].angleXY - bent.limbs[child].angleXY, rest.angleXY - before.angleXY, 1e-6)
            << kLimbNames[child];
        EXPECT_NEAR(frame.limbs[child].angleYZ - bent.limbs[child].angleYZ, rest.angleYZ - before.angleYZ, 1e-6)
            << kLimbNames[child];
        EXPECT_NEAR(frame.limbs[child].angleZX - bent.limbs[child].angleZX, rest.angleZX - before.angleZX, 1e-6)
            << kLimbNames[child];
        // Only angles pass down to the children; the waist's change of length stays with the
        // waist.
        EXPECT_EQ(frame.limbs[child].length, bent.limbs[child].length) << kLimbNames[child];
    }
    for (const int other : {TORSO, NECK, ARMUPR, ARMUPL, ARMDOWNR, ARMDOWNL}) {
        EXPECT_TRUE(sameLimb(frame.limbs[other], bent.limbs[other])) << kLimbNames[other];
    }
}

TEST(PoseReset, FrameTakesTheStandingPoseAndKeepsItsTransition) {
    Frame frame = bentPose();
    resetPose(frame);
    for (int limb = TORSO; limb < kLimbCount; ++limb) expectStanding(frame.limbs[limb], limb);
    EXPECT_EQ(frame.interval, 1234);
    EXPECT_EQ(frame.frequency, 4);
    EXPECT_EQ(frame.easing, SINUS);
}

}  // namespace
