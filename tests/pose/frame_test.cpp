// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/frame.h"

#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Checks the state a new Frame starts in, that copies are independent, and what rebuildHierarchy
// derives from a parent table. Most tests take a pose from distinctPose or set a few fields, run
// the operation, and compare bit for bit with a snapshot or a freshly computed value. Child lists
// are turned into vectors by listOf, so that they can be compared with the kRigChildren table and
// printed on failure.
std::vector<std::int32_t> listOf(const ChildList& children) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < children.size(); ++i) ids.push_back(children[i]);
    return ids;
}

// The children of each limb under the rig, in increasing order.
const std::vector<std::int32_t> kRigChildren[kLimbCount] = {
    {ORIGIN, TORSO, WAIST},     // ORIGIN lists itself
    {NECK, ARMUPR, ARMUPL},     // TORSO
    {LEGUPR, LEGUPL},           // WAIST
    {},                         // NECK
    {ARMDOWNR},                 // ARMUPR
    {ARMDOWNL},                 // ARMUPL
    {LEGDOWNR},                 // LEGUPR
    {LEGDOWNL},                 // LEGUPL
    {},                         // ARMDOWNR
    {},                         // ARMDOWNL
    {FEETR},                    // LEGDOWNR
    {FEETL},                    // LEGDOWNL
    {},                         // FEETR
    {},                         // FEETL
};

TEST(FrameConstruction, ZeroesEveryField) {
    // Construct over garbage, so a field without an initial value shows.
    alignas(Frame) unsigned char storage[sizeof(Frame)];
    std::memset(storage, 0x5A, sizeof storage);
    // No parentheses or braces after the type: those could zero the members themselves and hide a
    // missing initial value.
    const Frame* frame = new (storage) Frame;
    for (int i = 0; i < kLimbCount; ++i) {
        const Limb& limb = frame->limbs[i];
        EXPECT_EQ(limb.parent, 0) << kLimbNames[i];
        EXPECT_TRUE(limb.children.empty()) << kLimbNames[i];
        EXPECT_TRUE(sameVec(limb.position, Vec3{0, 0, 0})) << kLimbNames[i];
        // Bit patterns joined by OR give 0 only if each one is +0; a -0 would leave the top bit
        // set.
        EXPECT_EQ(bitsOf(limb.angleXY) | bitsOf(limb.angleYZ) | bitsOf(limb.angleZX), 0u);
        EXPECT_EQ(bitsOf(limb.length) | bitsOf(limb.targetLength), 0u);
        // Compares the slerp cache as well as the four components.
        EXPECT_TRUE(sameQuaternion(limb.orientation, Quaternion(0, 0, 0, 0))) << kLimbNames[i];
        EXPECT_FALSE(limb.orientation.isSlerpActive());
    }
    EXPECT_EQ(frame->interval, 0);
    EXPECT_EQ(frame->frequency, 0);
    EXPECT_EQ(frame->easing, 0);
}

TEST(FrameCopy, IsDeepAndCarriesTheSlerpCache) {
    Frame source = distinctPose(1.0f);
    rebuildHierarchy(source, kLimbParents);
    // distinctPose sets only angles, lengths and the frame settings, so the cache, target length
    // and position are filled here to have something to carry over.
    source.limbs[ARMUPR].orientation.prepareSlerp(Quaternion(0, 1, 0, 0));
    source.limbs[ARMUPR].targetLength = 0.75f;
    source.limbs[NECK].position = Vec3{1, 2, 3};
    const Frame original = source;
    EXPECT_TRUE(sameFrame(original, source));
    EXPECT_TRUE(original.limbs[ARMUPR].orientation.isSlerpActive());

    Frame copy = source;
    // The copy's lists are both grown and cleared. If the two frames shared list storage, the
    // source would no longer match its snapshot.
    copy.limbs[FEETL].children.push_back(ORIGIN);
    copy.limbs[TORSO].children.clear();
    copy.limbs[NECK].angleXY = 2.5f;
    copy.interval = 9;
    EXPECT_TRUE(sameFrame(source, original));

    Frame assigned;
    // Assignment to an existing frame is a separate operation from the copy construction above, so
    // it gets the same checks.
    assigned = source;
    EXPECT_TRUE(sameFrame(assigned, source));
    assigned.limbs[WAIST].children.push_back(NECK);
    EXPECT_EQ(listOf(source.limbs[WAIST].children), kRigChildren[WAIST]);
}

TEST(FrameCopy, SelfAssignmentChangesNothing) {
    Frame frame = distinctPose(2.0f);
    rebuildHierarchy(frame, kLimbParents);
    frame.limbs[LEGUPL].orientation.prepareSlerp(Quaternion(0, 0, 1, 0));
    const Frame before = frame;
    Frame& alias = frame;
    // Both sides are one object. An assignment that cleared its target before reading the source
    // would lose the child lists and the cache.
    frame = alias;
    EXPECT_TRUE(sameFrame(frame, before));
    Limb& limbAlias = frame.limbs[LEGUPL];
    // The same for a single limb, whose assignment can also be used on its own.
    frame.limbs[LEGUPL] = limbAlias;
    EXPECT_TRUE(sameFrame(frame, before));
}

TEST(RebuildHierarchy, FillsParentsAndChildrenFromTheRig) {
    Frame frame = distinctPose(0.5f);
    rebuildHierarchy(frame, kLimbParents);
    for (int i = 0; i < kLimbCount; ++i) {
        // ORIGIN is its own parent here, which is why it also appears in its own child list.
        EXPECT_EQ(frame.limbs[i].parent, kLimbParents[i]) << kLimbNames[i];
        EXPECT_EQ(listOf(frame.limbs[i].children), kRigChildren[i]) << kLimbNames[i];
    }
}

TEST(RebuildHierarchy, ASecondCallLeavesTheListsAsOneCallDoes) {
    Frame frame = distinctPose(0.5f);
    rebuildHierarchy(frame, kLimbParents);
    const Frame once = frame;
    // Appending without clearing first would double the lists: WAIST would hold LEGUPR, LEGUPL,
    // LEGUPR, LEGUPL.
    rebuildHierarchy(frame, kLimbParents);
    EXPECT_TRUE(sameFrame(frame, once));
    for (int i = 0; i < kLimbCount; ++i) EXPECT_EQ(listOf(frame.limbs[i].children), kRigChildren[i]);
}

TEST(RebuildHierarchy, ReplacesListsThatHeldOtherLimbs) {
    Frame frame;
    // NECK has no children in the rig, so its list must end up empty, while TORSO must lose WAIST
    // and gain its three own.
    frame.limbs[NECK].children.push_back(FEETL);
    frame.limbs[TORSO].children.push_back(WAIST);
    rebuildHierarchy(frame, kLimbParents);
    EXPECT_TRUE(frame.limbs[NECK].children.empty());
    EXPECT_EQ(listOf(frame.limbs[TORSO].children), kRigChildren[TORSO]);
}

TEST(RebuildHierarchy, PutsOriginAtZeroAndLeavesOtherPositions) {
    Frame frame;
    // Both positions start non-zero, so resetting ORIGIN can be told apart from resetting every
    // limb.
    frame.limbs[ORIGIN].position = Vec3{4, 5, 6};
    frame.limbs[ARMUPL].position = Vec3{7, 8, 9};
    rebuildHierarchy(frame, kLimbParents);
    EXPECT_TRUE(sameVec(frame.limbs[ORIGIN].position, Vec3{0, 0, 0}));
    EXPECT_TRUE(sameVec(frame.limbs[ARMUPL].position, Vec3{7, 8, 9}));
}

TEST(RebuildHierarchy, BuildsOrientationsFromTheAngles) {
    Frame frame;
    // A turn of pi/2 about z has the half angle pi/4, so w and z both come to about 0.7071 and x
    // and y stay 0.
    frame.limbs[NECK].angleXY = static_cast<float>(M_PI / 2);
    // Leaves an active cache behind, which the rebuild has to discard.
    frame.limbs[TORSO].orientation.prepareSlerp(Quaternion(0, 1, 0, 0));
    rebuildHierarchy(frame, kLimbParents);

    const Quaternion& neck = frame.limbs[NECK].orientation;
    EXPECT_FLOAT_EQ(neck.w, std::cos(M_PI / 4));
    EXPECT_EQ(neck.x, 0.0f);
    EXPECT_EQ(neck.y, 0.0f);
    EXPECT_FLOAT_EQ(neck.z, std::sin(M_PI / 4));

    // Angles 0: the identity, with its former cache dropped.
    const Quaternion& torso = frame.limbs[TORSO].orientation;
    EXPECT_TRUE(sameQuaternion(torso, Quaternion(1, 0, 0, 0)));

    for (int i = 0; i < kLimbCount; ++i) {
        Quaternion expected;
        const Limb& limb = frame.limbs[i];
        // Ties the rebuild to fromAngles bit for bit, so either way of building an orientation
        // gives the same result.
        expected.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
        EXPECT_TRUE(sameQuaternion(limb.orientation, expected)) << kLimbNames[i];
    }
}

}  // namespace
