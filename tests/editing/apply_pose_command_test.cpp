// SPDX-License-Identifier: GPL-3.0-or-later
// The Pose menu's commands: a pose put on the selected figure's current
// frame, whole or from one limb down, as one undo step that changes only
// that frame's angles.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "editing/pose_commands.h"
#include "pose/float_bits.h"
#include "pose/frame_compare.h"
#include "pose/pose_apply.h"
#include "pose/symmetry.h"

#include <algorithm>
#include <vector>

namespace {

bool sameAngles(const Limb& a, const Limb& b) {
    return sameBits(a.angleXY, b.angleXY) && sameBits(a.angleYZ, b.angleYZ) && sameBits(a.angleZX, b.angleZX);
}

// A second figure with poses and placements of its own is selected; frame
// 2 is current. The pose's angles and lengths differ from every frame's.
class ApplyPose : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        addSecondFigure();
        pose = distinctPose(-3.0f);
        rebuildHierarchy(pose, kLimbParents);
    }

    const Frame& current() const { return scene.frameAt(1, 2); }

    Frame pose;
};

// The frame takes the pose's angles, keeps its lengths, ORIGIN and timing;
// nothing else of the scene changes, and one undo gives it all back.
TEST_F(ApplyPose, TakesTheAnglesOnlyAsOneUndoStep) {
    const Scene before = scene;
    ASSERT_EQ(applyPose(pose, false), kCommandDone);
    const Frame& was = before.frameAt(1, 2);
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        SCOPED_TRACE(kLimbNames[limb]);
        EXPECT_TRUE(sameAngles(current().limbs[limb], pose.limbs[limb]));
        EXPECT_TRUE(sameBits(current().limbs[limb].length, was.limbs[limb].length));
        Quaternion built;
        built.fromAngles(pose.limbs[limb].angleXY, pose.limbs[limb].angleYZ, pose.limbs[limb].angleZX);
        EXPECT_TRUE(sameComponents(current().limbs[limb].orientation, built));
    }
    EXPECT_TRUE(sameLimb(current().limbs[ORIGIN], was.limbs[ORIGIN]));
    EXPECT_EQ(current().interval, was.interval);
    EXPECT_EQ(current().frequency, was.frequency);
    EXPECT_EQ(current().easing, was.easing);

    Scene expected = before;
    expected.assignPose(1, 2, current());
    EXPECT_TRUE(sameScene(scene, expected)) << "more than the current frame changed";

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_FALSE(canUndo()) << "more than one step";
}

// Apply Mirrored gives what Mirror Pose gives after the plain apply, bit for
// bit, and is not the plain apply.
TEST_F(ApplyPose, MirroredIsThePoseThenMirrorPose) {
    ASSERT_EQ(applyPose(pose, true), kCommandDone);
    const Frame mirrored = current();
    ASSERT_EQ(undoChange(), kCommandDone);
    ASSERT_EQ(applyPose(pose, false), kCommandDone);
    EXPECT_FALSE(sameAngles(current().limbs[ARMUPR], mirrored.limbs[ARMUPR]));
    ASSERT_EQ(mirrorCurrentPose(), kCommandDone);
    EXPECT_TRUE(sameFrame(current(), mirrored));
}

// From a limb down: that limb and the limbs hanging from it take the
// pose's (or the mirrored pose's) angles, every other limb keeps its own.
TEST_F(ApplyPose, ToALimbTouchesOnlyItsSubtree) {
    const struct {
        std::int32_t limb;
        std::vector<std::int32_t> subtree;
    } cases[] = {
        {ARMUPR, {ARMUPR, ARMDOWNR}},
        {ARMDOWNL, {ARMDOWNL}},
        {WAIST, {WAIST, LEGUPR, LEGUPL, LEGDOWNR, LEGDOWNL, FEETR, FEETL}},
        {TORSO, {TORSO, NECK, ARMUPR, ARMUPL, ARMDOWNR, ARMDOWNL}},
        {LEGUPL, {LEGUPL, LEGDOWNL, FEETL}},
        {FEETR, {FEETR}},
    };
    Frame mirroredPose = pose;
    mirrorPose(mirroredPose);
    for (const bool mirrored : {false, true}) {
        const Frame& source = mirrored ? mirroredPose : pose;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << kLimbNames[c.limb] << (mirrored ? " mirrored" : ""));
            const Scene before = scene;
            const Frame was = current();
            ASSERT_EQ(applyPoseToLimb(pose, c.limb, mirrored), kCommandDone);
            for (int limb = ORIGIN; limb < kLimbCount; ++limb) {
                const bool inside = std::find(c.subtree.begin(), c.subtree.end(), limb) != c.subtree.end();
                EXPECT_TRUE(sameAngles(current().limbs[limb], inside ? source.limbs[limb] : was.limbs[limb]))
                    << kLimbNames[limb];
                EXPECT_TRUE(sameBits(current().limbs[limb].length, was.limbs[limb].length)) << kLimbNames[limb];
            }
            EXPECT_EQ(current().interval, was.interval);
            ASSERT_EQ(undoChange(), kCommandDone);
            EXPECT_TRUE(sameScene(scene, before));
            EXPECT_FALSE(canUndo()) << "more than one step";
        }
    }
}

// With Symmetric Posing the partners of the limbs a pose was put on take
// their mirror image in the same step; from the middle nothing more changes.
TEST_F(ApplyPose, ToALimbWithSymmetricPosingMirrorsOntoThePartners) {
    state.symmetricPosing = 1;
    const Scene before = scene;
    ASSERT_EQ(applyPoseToLimb(pose, ARMUPR, false), kCommandDone);
    Frame expected = before.frameAt(1, 2);
    takeLimbPose(expected, pose, ARMUPR, false);
    mirrorOntoPartner(expected, ARMUPR);
    mirrorOntoPartner(expected, ARMDOWNR);
    EXPECT_TRUE(sameFrame(current(), expected));
    EXPECT_FALSE(sameAngles(current().limbs[ARMUPL], before.frameAt(1, 2).limbs[ARMUPL]));
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_FALSE(canUndo()) << "more than one step";

    ASSERT_EQ(applyPoseToLimb(pose, WAIST, false), kCommandDone);
    expected = before.frameAt(1, 2);
    takeLimbPose(expected, pose, WAIST, false);
    EXPECT_TRUE(sameFrame(current(), expected));
}

TEST_F(ApplyPose, ToALimbIsRefusedOutsideTorsoToFeet) {
    const Scene before = scene;
    for (const std::int32_t limb : {std::int32_t(ORIGIN), std::int32_t(-1), std::int32_t(kLimbCount)}) {
        EXPECT_EQ(applyPoseToLimb(pose, limb, false), kOutOfRange) << limb;
    }
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_FALSE(canUndo());
}

TEST(ApplyPoseSubtree, FollowsTheRig) {
    EXPECT_TRUE(isInSubtree(FEETL, WAIST));
    EXPECT_TRUE(isInSubtree(ARMDOWNR, TORSO));
    EXPECT_TRUE(isInSubtree(NECK, NECK));
    EXPECT_FALSE(isInSubtree(NECK, WAIST));
    EXPECT_FALSE(isInSubtree(ARMUPR, ARMDOWNR));
    EXPECT_FALSE(isInSubtree(FEETR, LEGUPL));
}

}  // namespace
