// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/kinematics.h"

#include "pose/frame_compare.h"
#include "support/float_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Orientations that turn +x onto an axis without rounding; the last two are
// not of unit length, which the solver's normalisation must absorb.
const Quaternion kAlongPlusX(1, 0, 0, 0);
// Rotating +x by (w, x, y, z) gives (w²+x²-y²-z², 2(xy+wz), 2(xz-wy)) before normalising; here
// that is (-1, 0, 0).
const Quaternion kAlongMinusX(0, 0, 0, 1);    // half turn about z
// Gives (0, 8, 0), and dividing by the squared length 8 leaves (0, 1, 0).
const Quaternion kAlongPlusY(2, 0, 0, 2);     // quarter turn about z, length 2*sqrt(2)
// Gives (0, 0, -0.5), and dividing by the squared length 0.5 leaves (0, 0, -1).
const Quaternion kAlongMinusZ(0.5f, 0, 0.5f, 0);  // quarter turn about y, length sqrt(1/2)

// The rebuild is needed for more than the child lists: distinctPose sets only angles, and without
// orientations built from them the limbs would have no direction.
Frame rigFrame() {
    Frame frame = distinctPose(1.0f);
    rebuildHierarchy(frame, kLimbParents);
    return frame;
}

TEST(SolvePose, ZeroAnglesPointEveryLimbAlongPlusX) {
    Frame frame;
    // The lengths all differ, so a limb hung on the wrong parent shows. ORIGIN's 9 must not turn
    // up in any position.
    const float lengths[kLimbCount] = {9.0f, 0.1f, 0.2f, 0.3f, 0.7f, 1.1f, 1.3f,
                                       1.7f, 0.4f, 0.6f, 2.3f, 0.9f, 0.15f, 0.35f};
    for (int i = 0; i < kLimbCount; ++i) frame.limbs[i].length = lengths[i];
    // Turns the zero angles into identity orientations; a new frame's orientations are all zero
    // and point nowhere.
    rebuildHierarchy(frame, kLimbParents);
    solvePose(frame);

    const auto& l = lengths;
    // Each position is its parent's plus its own length, summed root first.
    const float x[kLimbCount] = {
        0.0f,
        l[TORSO],
        l[WAIST],
        l[TORSO] + l[NECK],
        l[TORSO] + l[ARMUPR],
        l[TORSO] + l[ARMUPL],
        l[WAIST] + l[LEGUPR],
        l[WAIST] + l[LEGUPL],
        (l[TORSO] + l[ARMUPR]) + l[ARMDOWNR],
        (l[TORSO] + l[ARMUPL]) + l[ARMDOWNL],
        (l[WAIST] + l[LEGUPR]) + l[LEGDOWNR],
        (l[WAIST] + l[LEGUPL]) + l[LEGDOWNL],
        ((l[WAIST] + l[LEGUPR]) + l[LEGDOWNR]) + l[FEETR],
        ((l[WAIST] + l[LEGUPL]) + l[LEGDOWNL]) + l[FEETL],
    };
    // Compared bit for bit, so the grouping of the sums above matters: float addition can round
    // differently in another order. ARMDOWNR, for example, is (0.1 + 0.7) + 0.4, about 1.2.
    for (int i = TORSO; i < kLimbCount; ++i) {
        EXPECT_TRUE(sameVec(frame.limbs[i].position, Vec3{x[i], 0, 0}))
            << kLimbNames[i] << ": " << frame.limbs[i].position.x << " vs " << x[i];
    }
}

TEST(SolvePose, AddsParentsInTheFixedOrderWithTheirUpdatedPositions) {
    Frame frame;
    frame.limbs[TORSO] = Limb{};
    // Orientations are set directly and the hierarchy is not rebuilt, since that would replace
    // them with ones made from the zero angles.
    frame.limbs[TORSO].orientation = kAlongPlusY;
    frame.limbs[TORSO].length = 1.25f;
    frame.limbs[ARMUPR].orientation = kAlongMinusX;
    frame.limbs[ARMUPR].length = 0.3f;
    frame.limbs[ARMDOWNR].orientation = kAlongMinusZ;
    frame.limbs[ARMDOWNR].length = 0.7f;
    frame.limbs[WAIST].orientation = kAlongMinusX;
    frame.limbs[WAIST].length = 0.1f;
    frame.limbs[LEGUPL].orientation = kAlongMinusX;
    frame.limbs[LEGUPL].length = 0.2f;
    frame.limbs[LEGDOWNL].orientation = kAlongMinusX;
    frame.limbs[LEGDOWNL].length = 0.3f;
    frame.limbs[FEETL].orientation = kAlongPlusX;
    frame.limbs[FEETL].length = 0.6f;
    solvePose(frame);

    EXPECT_TRUE(sameVec(frame.limbs[TORSO].position, Vec3{0, 1.25f, 0}));
    EXPECT_TRUE(sameVec(frame.limbs[ARMUPR].position, Vec3{-0.3f, 1.25f, 0}));
    // The chain adds up as (0, 1.25, 0), then -0.3 along x, then -0.7 along z.
    EXPECT_TRUE(sameVec(frame.limbs[ARMDOWNR].position, Vec3{-0.3f, 1.25f, -0.7f}));
    EXPECT_TRUE(sameVec(frame.limbs[WAIST].position, Vec3{-0.1f, 0, 0}));
    // Grouped from WAIST through LEGUPL to LEGDOWNL, as the solver adds them, to get the same
    // rounding.
    const float legDown = (-0.1f + -0.2f) + -0.3f;
    EXPECT_TRUE(sameVec(frame.limbs[LEGDOWNL].position, Vec3{legDown, 0, 0}));
    EXPECT_TRUE(sameVec(frame.limbs[FEETL].position, Vec3{legDown + 0.6f, 0, 0}));
    // Limbs with a zero orientation have no direction: they sit on their parent's end.
    EXPECT_TRUE(sameVec(frame.limbs[NECK].position, frame.limbs[TORSO].position));
    // LEGUPR and LEGDOWNR have zero orientations too, so FEETR ends up at WAIST through three
    // empty steps.
    EXPECT_TRUE(sameVec(frame.limbs[FEETR].position, frame.limbs[WAIST].position));
}

TEST(SolvePose, OffsetFollowsTheOrientation) {
    Frame frame;
    // A quarter turn about z takes +x to +y, so a length of 2 ends near (0, 2, 0). The parent
    // TORSO has length 0 and adds nothing.
    frame.limbs[ARMUPL].angleXY = f32(M_PI / 2);
    frame.limbs[ARMUPL].length = 2.0f;
    frame.limbs[LEGUPR].angleZX = 0.4f;
    frame.limbs[LEGUPR].angleYZ = 1.0f;
    frame.limbs[LEGUPR].angleXY = -0.8f;
    frame.limbs[LEGUPR].length = 1.5f;
    rebuildHierarchy(frame, kLimbParents);
    solvePose(frame);
    const Vec3 arm = frame.limbs[ARMUPL].position;
    EXPECT_NEAR(arm.x, 0.0, 1e-6);
    EXPECT_NEAR(arm.y, 2.0, 1e-6);
    EXPECT_NEAR(arm.z, 0.0, 1e-6);

    // The rotation matrix's first column for Ry(zx) Rx(yz) Rz(xy), times the length.
    const double a = -0.8, b = 1.0, c = 0.4;
    // Follows +x through the turns from the innermost out: z first, then x, which splits dy into
    // ry and rz, then y, which mixes dx with rz. The direction comes to about (0.407, -0.388,
    // -0.827), so the leg's y is about -0.581.
    const double dx = std::cos(a), dy = std::sin(a);
    const double ry = dy * std::cos(b), rz = dy * std::sin(b);
    const double ex = dx * std::cos(c) + rz * std::sin(c), ez = -dx * std::sin(c) + rz * std::cos(c);
    const Vec3 leg = frame.limbs[LEGUPR].position;
    EXPECT_NEAR(leg.x, 1.5 * ex, 1e-6);
    EXPECT_NEAR(leg.y, 1.5 * ry, 1e-6);
    EXPECT_NEAR(leg.z, 1.5 * ez, 1e-6);
}

TEST(SolvePose, NeitherReadsNorWritesOrigin) {
    Frame frame = rigFrame();
    // Set after rigFrame, because rebuilding the hierarchy puts ORIGIN back at zero.
    frame.limbs[ORIGIN].position = Vec3{10, 20, 30};
    Frame atZero = frame;
    atZero.limbs[ORIGIN].position = Vec3{0, 0, 0};
    solvePose(frame);
    solvePose(atZero);
    EXPECT_TRUE(sameVec(frame.limbs[ORIGIN].position, Vec3{10, 20, 30}));
    for (int i = TORSO; i < kLimbCount; ++i) {
        // If ORIGIN's position were read, the first frame's limbs would be shifted by (10, 20,
        // 30).
        EXPECT_TRUE(sameVec(frame.limbs[i].position, atZero.limbs[i].position)) << kLimbNames[i];
    }
}

TEST(SolvePose, UsesTheFixedSkeletonWhateverTheHierarchyFieldsHold) {
    const Frame rigged = rigFrame();
    Frame unrigged = rigged;
    for (Limb& limb : unrigged.limbs) {
        // Only the hierarchy fields are wiped; the orientations and lengths stay as in the rigged
        // frame, so equal positions mean the solver did not use these fields.
        limb.parent = 0;
        limb.children.clear();
    }
    Frame solvedRigged = rigged;
    solvePose(solvedRigged);
    solvePose(unrigged);
    for (int i = TORSO; i < kLimbCount; ++i) {
        EXPECT_TRUE(sameVec(unrigged.limbs[i].position, solvedRigged.limbs[i].position)) << kLimbNames[i];
    }
}

// Which limbs changed between two frames.
std::set<int> changedLimbs(const Frame& before, const Frame& after) {
    std::set<int> changed;
    for (int i = 0; i < kLimbCount; ++i) {
        // Any differing bit in any field counts, including a change to a limb that should have
        // been left alone.
        if (!sameLimb(before.limbs[i], after.limbs[i])) changed.insert(i);
    }
    return changed;
}

// One edit and the limbs it should touch: with alterChildren 0 just the edited limb, with 1 its
// descendants too.
struct AdjustCase {
    LimbId limb;
    std::int32_t alterChildren;
    std::set<int> changed;
};

TEST(AdjustLimb, CarriesAngleIncrementsToExactlyTheDescendantsOnce) {
    // The walk is depth first (WAIST, LEGUPR, LEGDOWNR, FEETR, LEGUPL, ...);
    // each limb's result depends on its own fields only, so what shows is
    // which limbs were visited and that each got the increment once.
    const AdjustCase cases[] = {
        {WAIST, 1, {WAIST, LEGUPR, LEGDOWNR, FEETR, LEGUPL, LEGDOWNL, FEETL}},
        {WAIST, 0, {WAIST}},
        {ARMUPR, 1, {ARMUPR, ARMDOWNR}},
        {ARMUPR, 0, {ARMUPR}},
        {TORSO, 1, {TORSO, NECK, ARMUPR, ARMUPL, ARMDOWNR, ARMDOWNL}},
        {TORSO, 0, {TORSO}},
        {FEETL, 1, {FEETL}},
    };
    // The three increments differ in size or sign, so mixing up two axes would show.
    const float dXY = 0.1f, dYZ = -0.2f, dZX = 0.05f;
    for (const AdjustCase& c : cases) {
        // Each case starts from a fresh frame, so edits do not pile up from one case to the next.
        const Frame before = rigFrame();
        Frame frame = before;
        adjustLimb(frame, c.limb, dXY, dYZ, dZX, 0.0f, c.alterChildren);
        EXPECT_EQ(changedLimbs(before, frame), c.changed) << kLimbNames[c.limb] << " " << c.alterChildren;
        for (int i : c.changed) {
            const Limb& was = before.limbs[i];
            const Limb& is = frame.limbs[i];
            // Compared exactly with a single float addition, so a limb visited twice fails. For
            // WAIST the angle goes from about 0.136 to 0.236, and for LEGUPR from about 0.188 to
            // 0.288.
            EXPECT_EQ(is.angleXY, was.angleXY + dXY) << kLimbNames[i];
            EXPECT_EQ(is.angleYZ, was.angleYZ + dYZ) << kLimbNames[i];
            EXPECT_EQ(is.angleZX, was.angleZX + dZX) << kLimbNames[i];
            EXPECT_EQ(is.length, was.length) << kLimbNames[i];
            Quaternion expected;
            expected.fromAngles(is.angleXY, is.angleYZ, is.angleZX);
            // The orientation has to follow from the new angles, with nothing left of a former
            // cache.
            EXPECT_TRUE(sameQuaternion(is.orientation, expected)) << kLimbNames[i];
        }
    }
}

TEST(AdjustLimb, ChangesTheLengthOfTheEditedLimbOnly) {
    const Frame before = rigFrame();
    Frame frame = before;
    // The call does descend to the children, but the length increment must stay with TORSO, which
    // goes from about 0.38 to 0.88.
    adjustLimb(frame, TORSO, 0.0f, 0.0f, 0.0f, 0.5f, 1);
    EXPECT_EQ(frame.limbs[TORSO].length, before.limbs[TORSO].length + 0.5f);
    for (int i = 0; i < kLimbCount; ++i) {
        if (i == TORSO) continue;
        // Descendants may be rebuilt here, yet their angles are unchanged, so they come out with
        // the same bits.
        EXPECT_TRUE(sameLimb(frame.limbs[i], before.limbs[i])) << kLimbNames[i];
    }
}

TEST(AdjustLimb, RebuildsTheOrientationWithAnInactiveCache) {
    Frame frame = rigFrame();
    frame.limbs[ARMUPL].orientation.prepareSlerp(Quaternion(0, 0, 0, 1));
    ASSERT_TRUE(frame.limbs[ARMUPL].orientation.isSlerpActive());
    // All angle increments are 0, so this shows that the cache is dropped even when only the
    // length changes.
    adjustLimb(frame, ARMUPL, 0.0f, 0.0f, 0.0f, 0.25f, 0);
    EXPECT_FALSE(frame.limbs[ARMUPL].orientation.isSlerpActive());
    EXPECT_EQ(frame.limbs[ARMUPL].orientation.arc, 0.0f);
}

TEST(AdjustLimb, OnOriginTerminatesAndVisitsEveryLimbOnce) {
    const Frame before = rigFrame();
    Frame frame = before;
    // ORIGIN is in its own child list, so a walk that followed the list blindly would never end.
    adjustLimb(frame, ORIGIN, 0.25f, 0.0f, 0.0f, 0.0f, 1);
    for (int i = 0; i < kLimbCount; ++i) {
        // An increase of exactly one increment means that the limb was reached once, neither
        // skipped nor repeated.
        EXPECT_EQ(frame.limbs[i].angleXY, before.limbs[i].angleXY + 0.25f) << kLimbNames[i];
    }
}

TEST(AdjustLimb, FollowsTheFramesOwnChildrenLists) {
    Frame before = distinctPose(3.0f);  // no hierarchy: every list empty
    Frame frame = before;
    // alterChildren is 1, but WAIST's list is empty, so the walk has nowhere to go even though the
    // rig gives WAIST two legs.
    adjustLimb(frame, WAIST, 0.3f, 0.0f, 0.0f, 0.0f, 1);
    // Takes over the two fields the edit may change; sameFrame then fails if anything else
    // differs.
    before.limbs[WAIST].orientation = frame.limbs[WAIST].orientation;
    before.limbs[WAIST].angleXY = frame.limbs[WAIST].angleXY;
    EXPECT_TRUE(sameFrame(frame, before));
}

TEST(AdjustLimb, LeavesPositionsUntilTheFrameIsSolved) {
    Frame frame = rigFrame();
    solvePose(frame);
    const Frame solved = frame;
    adjustLimb(frame, ARMUPR, 0.4f, 0.1f, -0.3f, 0.2f, 1);
    for (int i = 0; i < kLimbCount; ++i) {
        // Positions are stale after an edit: they still describe the pose as it was last solved.
        EXPECT_TRUE(sameVec(frame.limbs[i].position, solved.limbs[i].position)) << kLimbNames[i];
    }
    solvePose(frame);
    // ARMDOWNR was not edited directly; it moves because its parent and its own inherited angles
    // changed.
    EXPECT_FALSE(sameVec(frame.limbs[ARMDOWNR].position, solved.limbs[ARMDOWNR].position));
}

}  // namespace
