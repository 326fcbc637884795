// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/frame_sequence.h"

#include "pose/frame_compare.h"
#include "support/float_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Frames A, B and C with different poses, but for ARMUPL, which points along
// +x in A and B: its orientations are exactly equal and its cache inactive.
class Blend : public ::testing::Test {
protected:
    // Builds the poses from seeds 1, 3 and 5. The angles of ARMUPL are changed directly in the
    // limbs, so rebuildHierarchy has to come last for the orientations to follow them. Frame C
    // keeps its own ARMUPL.
    void SetUp() override {
        for (int i = 0; i < 3; ++i) sequence.append(distinctPose(float(2 * i + 1)));
        for (int i = 0; i < 2; ++i) {
            Limb& arm = sequence.limbsAt(i)[ARMUPL];
            arm.angleXY = arm.angleYZ = arm.angleZX = 0.0f;
        }
        sequence.rebuildHierarchy(kLimbParents);
    }

    // These return references into the sequence, so a test sees the values as they are after its
    // latest prepareBlend, blend or edit. A test that needs the earlier state takes a copy first.
    const Limb& a(int k) { return sequence.limbsAt(0)[k]; }
    const Limb& b(int k) { return sequence.limbsAt(1)[k]; }
    const Limb& out(int k) { return sequence.blendFrame.limbs[k]; }

    FrameSequence sequence;
};

// Compares component by component, so a quaternion of opposite sign fails although it stands for
// the same rotation.
void expectNearOrientation(const Quaternion& actual, const Quaternion& expected, const char* name) {
    EXPECT_NEAR(actual.w, expected.w, 2e-6) << name;
    EXPECT_NEAR(actual.x, expected.x, 2e-6) << name;
    EXPECT_NEAR(actual.y, expected.y, 2e-6) << name;
    EXPECT_NEAR(actual.z, expected.z, 2e-6) << name;
}

// Lengths must match to the bit, since 1 * a + 0 * b is exactly a. Orientations come out of the
// slerp arithmetic and are only required to be close.
TEST_F(Blend, AtZeroGivesTheFramesOwnPose) {
    sequence.prepareBlend(0);
    sequence.blend(0, 0.0f);
    for (int k = TORSO; k < kLimbCount; ++k) {
        EXPECT_EQ(bitsOf(out(k).length), bitsOf(a(k).length)) << kLimbNames[k];
        expectNearOrientation(out(k).orientation, a(k).orientation, kLimbNames[k]);
    }
}

TEST_F(Blend, AtOneGivesTheNextFramesPose) {
    sequence.prepareBlend(0);
    sequence.blend(0, 1.0f);
    for (int k = TORSO; k < kLimbCount; ++k) {
        EXPECT_EQ(bitsOf(out(k).length), bitsOf(b(k).length)) << kLimbNames[k];
        expectNearOrientation(out(k).orientation, b(k).orientation, kLimbNames[k]);
    }
}

TEST_F(Blend, LengthsBlendLinearlyWithOneMinusTRoundedFirst) {
    sequence.prepareBlend(0);
    for (const float t : {0.5f, 0.3f, 0.1f}) {
        sequence.blend(0, t);
        const double oneMinusT = f32(1.0 - t);
        for (int k = TORSO; k < kLimbCount; ++k) {
            const float expected = f32(oneMinusT * a(k).length + double(t) * b(k).length);
            EXPECT_EQ(bitsOf(out(k).length), bitsOf(expected)) << kLimbNames[k] << " t " << t;
        }
    }
    sequence.blend(0, 0.5f);
    EXPECT_EQ(out(TORSO).length, f32(0.5 * a(TORSO).length + 0.5 * b(TORSO).length));
}

TEST_F(Blend, OrientationsAreTheCachedSlerpOfTheFrame) {
    sequence.prepareBlend(0);
    const float t = 0.35f;
    sequence.blend(0, t);
    for (int k = TORSO; k < kLimbCount; ++k) {
        // ARMUPL has equal orientations in A and B, so it has no active slerp to compare with; the
        // inactive case has its own test.
        if (k == ARMUPL) continue;
        ASSERT_TRUE(a(k).orientation.isSlerpActive()) << kLimbNames[k];
        Quaternion expected;
        // The expected value comes from the same prepared quaternion in frame A, target and cache
        // included, which is why an exact comparison is possible.
        a(k).orientation.slerp(expected, t);
        EXPECT_TRUE(sameQuaternion(out(k).orientation, expected)) << kLimbNames[k];
    }
}

TEST_F(Blend, AnInactiveCacheIsCopiedExactly) {
    sequence.prepareBlend(0);
    Quaternion& arm = sequence.limbsAt(0)[ARMUPL].orientation;
    ASSERT_FALSE(arm.isSlerpActive());
    // Set after prepareBlend, so these are the values blend finds. They are recognisable marks in
    // a quaternion whose slerp is inactive, and blend has to hand it over unchanged at every t
    // tried.
    arm.arc = 0.25f;
    arm.inverseSine = 3.5f;
    for (const float t : {0.0f, 0.6f, 1.0f}) {
        sequence.blend(0, t);
        EXPECT_TRUE(sameQuaternion(out(ARMUPL).orientation, arm)) << t;
    }
}

// Frame C has no successor, so its target length is its own length. The blend then computes (1 -
// t) * L + t * L, which can miss L by a rounding step; hence the float tolerance for the result
// but exact equality for targetLength.
TEST_F(Blend, TheLastFrameHoldsItsPose) {
    sequence.prepareBlend(2);
    const Frame& last = sequence.frameAt(2);
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        sequence.blend(2, t);
        for (int k = TORSO; k < kLimbCount; ++k) {
            EXPECT_FLOAT_EQ(out(k).length, last.limbs[k].length) << kLimbNames[k];
            expectNearOrientation(out(k).orientation, last.limbs[k].orientation, kLimbNames[k]);
            EXPECT_EQ(last.limbs[k].targetLength, last.limbs[k].length);
        }
    }
}

TEST_F(Blend, PrepareTouchesOnlyTheTransitionStateOfFrameA) {
    const FrameSequence before = sequence;
    sequence.prepareBlend(0);
    EXPECT_TRUE(sameFrame(sequence.frameAt(1), before.frameAt(1)));
    EXPECT_TRUE(sameFrame(sequence.frameAt(2), before.frameAt(2)));
    EXPECT_TRUE(sameFrame(sequence.blendFrame, before.blendFrame));
    EXPECT_TRUE(sameLimb(a(ORIGIN), before.frameAt(0).limbs[ORIGIN]));
    for (int k = TORSO; k < kLimbCount; ++k) {
        // The expected limb starts as the old one and takes over just the fields prepareBlend may
        // change, so a change to anything else in the limb shows in the final comparison.
        Limb expected = before.frameAt(0).limbs[k];
        expected.targetLength = b(k).length;
        const Quaternion& o = a(k).orientation;
        EXPECT_TRUE(sameComponents(o, expected.orientation)) << kLimbNames[k];
        EXPECT_EQ(o.target.w, b(k).orientation.w);
        EXPECT_EQ(o.target.x, b(k).orientation.x);
        EXPECT_EQ(o.target.y, b(k).orientation.y);
        EXPECT_EQ(o.target.z, b(k).orientation.z);
        // Components and target have been checked one by one above, so the orientation is taken
        // over whole. The values cached for the slerp are thus accepted as they are.
        expected.orientation = o;
        EXPECT_TRUE(sameLimb(a(k), expected)) << kLimbNames[k];
    }
    const Frame& frameA = sequence.frameAt(0);
    EXPECT_EQ(frameA.interval, before.frameAt(0).interval);
    EXPECT_EQ(frameA.frequency, before.frameAt(0).frequency);
    EXPECT_EQ(frameA.easing, before.frameAt(0).easing);
}

TEST_F(Blend, WritesOnlyLengthsAndOrientationsOfLimbsOneToThirteen) {
    Frame& blendFrame = sequence.blendFrame;
    blendFrame.limbs[ORIGIN].length = 4.0f;
    blendFrame.limbs[ORIGIN].orientation = Quaternion(0.1f, 0.2f, 0.3f, 0.4f);
    blendFrame.limbs[ORIGIN].position = Vec3{1, 2, 3};
    // Fills the fields with values unlike an untouched frame's, so that blend clearing or copying
    // over them would be noticed.
    for (int k = 0; k < kLimbCount; ++k) {
        blendFrame.limbs[k].position = Vec3{float(k), 1, 2};
        blendFrame.limbs[k].angleXY = 0.5f * k;
        blendFrame.limbs[k].children.push_back(FEETR);
        blendFrame.limbs[k].targetLength = 6.0f;
    }
    const Frame before = blendFrame;
    sequence.prepareBlend(0);
    sequence.blend(0, 0.7f);
    EXPECT_TRUE(sameLimb(blendFrame.limbs[ORIGIN], before.limbs[ORIGIN]));
    for (int k = TORSO; k < kLimbCount; ++k) {
        Limb expected = before.limbs[k];
        // Length and orientation are taken from the result itself: this test is about the other
        // fields, and the tests above check these two values.
        expected.length = blendFrame.limbs[k].length;
        expected.orientation = blendFrame.limbs[k].orientation;
        EXPECT_TRUE(sameLimb(blendFrame.limbs[k], expected)) << kLimbNames[k];
    }
}

TEST_F(Blend, AnEditedLimbShowsItsOwnOrientationUntilPreparedAgain) {
    sequence.prepareBlend(0);
    // The edit leaves the limb's slerp inactive, so blend copies the edited orientation instead of
    // interpolating from it to the old target.
    sequence.adjustLimb(0, LEGUPR, 0.4f, 0.0f, 0.0f, 0.0f, 0);
    sequence.blend(0, 0.5f);
    EXPECT_TRUE(sameQuaternion(out(LEGUPR).orientation, a(LEGUPR).orientation));
    EXPECT_FALSE(out(LEGUPR).orientation.isSlerpActive());
    // Its descendants were not edited and still blend.
    Quaternion expected;
    a(LEGDOWNR).orientation.slerp(expected, 0.5f);
    EXPECT_TRUE(sameQuaternion(out(LEGDOWNR).orientation, expected));
}

// prepareBlend stores the target length and target orientation in frame A, and blend works from
// those. Editing or replacing frame B therefore cannot disturb a transition already under way; it
// takes another prepareBlend to pick the changes up.
TEST_F(Blend, ARunningTransitionIgnoresEditsOfTheFollowingFrame) {
    sequence.prepareBlend(0);
    sequence.blend(0, 0.5f);
    const Frame shown = sequence.blendFrame;
    sequence.adjustLimb(1, TORSO, 0.9f, 0.1f, 0.2f, 0.3f, 1);
    sequence.assignAt(1, distinctPose(20.0f));
    sequence.blend(0, 0.5f);
    EXPECT_TRUE(sameFrame(sequence.blendFrame, shown));
    EXPECT_TRUE(sequence.isPrepared(0));
}

// Being prepared belongs to the frame at that index, so it is lost when the frame's pose is edited
// or when another frame takes its place. Replacing frame 0 by one blank, (0, 1, 1), shifts nothing
// and keeps it; replacing it by none, (0, 1, 0), brings the former frame 2 to index 1 and loses
// it. Moving frame 2 to the front puts the former frame 0 there. Changes behind the frame do no
// harm, even to its successor, because the target is already stored.
TEST_F(Blend, IsPreparedUntilTheFrameIsEditedReplacedOrMoved) {
    struct Case {
        const char* name;
        std::function<void(FrameSequence&)> change;
        bool stillPrepared;
    } cases[] = {
        {"nothing", [](FrameSequence&) {}, true},
        {"edit of the frame", [](FrameSequence& s) { s.adjustLimb(1, NECK, 0.1f, 0, 0, 0, 0); }, false},
        {"edit of another frame", [](FrameSequence& s) { s.adjustLimb(2, NECK, 0.1f, 0, 0, 0, 0); }, true},
        {"assign to the frame", [](FrameSequence& s) { s.assignAt(1, distinctPose(5)); }, false},
        {"assign to another frame", [](FrameSequence& s) { s.assignAt(0, distinctPose(5)); }, true},
        {"erase before the frame", [](FrameSequence& s) { s.eraseAt(0); }, false},
        {"erase the frame", [](FrameSequence& s) { s.eraseAt(1); }, false},
        {"erase after the frame", [](FrameSequence& s) { s.eraseAt(2); }, true},
        {"append", [](FrameSequence& s) { s.appendCopyOfLast(); }, true},
        {"insert before the frame", [](FrameSequence& s) { s.insertAt(1, distinctPose(5)); }, false},
        {"insert after the frame", [](FrameSequence& s) { s.insertAt(2, distinctPose(5)); }, true},
        {"blank the frame", [](FrameSequence& s) { s.replaceWithBlank(1, 1, 1); }, false},
        {"blank after the frame", [](FrameSequence& s) { s.replaceWithBlank(2, 1, 3); }, true},
        {"blank before the frame, as many", [](FrameSequence& s) { s.replaceWithBlank(0, 1, 1); }, true},
        {"blank before the frame, fewer", [](FrameSequence& s) { s.replaceWithBlank(0, 1, 0); }, false},
        {"move the frame", [](FrameSequence& s) { s.moveFrame(1, 0); }, false},
        {"move its successor", [](FrameSequence& s) { s.moveFrame(2, 0); }, false},
        {"move before it, to before it", [](FrameSequence& s) { s.moveFrame(0, 0); }, true},
        {"clear", [](FrameSequence& s) { s.clear(); }, false},
        {"rebuild", [](FrameSequence& s) { s.rebuildHierarchy(kLimbParents); }, false},
        {"interval", [](FrameSequence& s) { s.setInterval(1, 5); }, true},
        {"solve", [](FrameSequence& s) { s.solveFrame(1); }, true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from affecting the next. The original is
        // never prepared, so each copy starts unprepared.
        FrameSequence copy = sequence;
        EXPECT_FALSE(copy.isPrepared(1)) << c.name;
        copy.prepareBlend(1);
        // Without this the cases expecting false would pass even if prepareBlend had done nothing.
        ASSERT_TRUE(copy.isPrepared(1));
        EXPECT_FALSE(copy.isPrepared(0));
        c.change(copy);
        // After "clear" index 1 lies beyond the end of the empty sequence, and the answer must
        // still be false.
        EXPECT_EQ(copy.isPrepared(1), c.stillPrepared) << c.name;
    }
}

}  // namespace
