// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/symmetry.h"

#include "anim/frame_sequence.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kTolerance = 1e-6;
// Pi / 1800 radians, so 1800 of them make half a turn.
constexpr float kDegreeTenth = 3.14159265358979f / 1800.0f;

struct Turn {
    LimbId limb;
    float dXY, dYZ, dZX;
    bool alterChildren;
};

struct PoseCase {
    std::string name;
    std::vector<Turn> turns;   // panel edits applied to the standing pose, in order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

Frame poseOf(const PoseCase& c) {
    Frame frame = standingFrame();
    // The length increment is 0, so these poses differ from the standing one in their angles only.
    for (const Turn& t : c.turns) adjustLimb(frame, t.limb, t.dXY, t.dYZ, t.dZX, 0.0f, t.alterChildren ? 1 : 0);
    return frame;
}

// Tests further down pick poses by position, namely 1, 3 and 4. Add new cases at the end, or those
// tests will silently run on other poses.
const std::vector<PoseCase> kPoses = {
    {"standing", {}},
    // The trap of the issue: the right arm at 180 degrees, reached from -105.
    {"arm at 1800 tenths", {{ARMUPR, 1800 * kDegreeTenth + 1.7707964f, 0, 0, false}}},
    {"arm at -1800 tenths", {{ARMUPR, -1800 * kDegreeTenth + 1.7707964f, 0, 0, false}}},
    {"arms with children carried",
     {{ARMUPR, 0.9f, 0.3f, -0.4f, true}, {ARMUPL, -1.3f, 0.0f, 0.7f, true}, {ARMDOWNL, 0.25f, -0.6f, 0, false}}},
    {"waist turned with every leg",
     {{WAIST, 0.35f, -0.2f, 0.45f, true}, {LEGUPR, -0.6f, 0.1f, 0.2f, true}}},
    {"torso leaning and twisted",
     {{TORSO, -0.4f, 0.8f, 1.1f, true}, {NECK, 0.5f, -0.3f, 0.2f, false}}},
    {"odd angles beyond a turn",
     {{ARMUPR, 7.1f, -4.3f, 2.9f, true}, {LEGUPL, -6.6f, 3.7f, -5.2f, true}, {FEETR, 2.2f, 1.4f, -3.3f, false}}},
};

// The mirror plane is x = 0: (0.4, 1, 0.2) becomes (-0.4, 1, 0.2). Differences of positions may be
// reflected the same way, because the mapping is linear.
Vec3 reflected(const Vec3& p) { return {-p.x, p.y, p.z}; }

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class PoseTable : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseTable, MirroredJointIsThePartnersJointReflected) {
    Frame original = poseOf(GetParam());
    Frame mirrored = original;
    mirrorPose(mirrored);
    // Positions are results of solvePose, so both frames are solved only after the mirroring has
    // changed its copy; positions solved earlier would still show the old pose.
    solvePose(original);
    solvePose(mirrored);
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        // A limb on the figure's middle line is its own partner, so its joint is compared with its
        // own reflection.
        expectNear(mirrored.limbs[limb].position, reflected(original.limbs[mirrorPartner(limb)].position),
                   kLimbNames[limb]);
    }
}

TEST_P(PoseTable, MirroringTwiceGivesThePoseBack) {
    Frame original = poseOf(GetParam());
    Frame twice = original;
    mirrorPose(twice);
    mirrorPose(twice);
    solvePose(original);
    solvePose(twice);
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        // Positions are compared, not angles, since different angle triples can lead to the same
        // joints.
        expectNear(twice.limbs[limb].position, original.limbs[limb].position, kLimbNames[limb]);
    }
}

// Each side copied onto the other: the copied limbs point as their partners
// reflected, the rest of the figure keeps every value.
TEST_P(PoseTable, CopiedSidePointsAsTheOtherSideReflected) {
    for (const BodySide from : {BodySide::Right, BodySide::Left}) {
        // Each direction starts from a freshly built pose, so the second copy does not see the
        // result of the first.
        Frame original = poseOf(GetParam());
        Frame copied = original;
        copySide(copied, from);
        solvePose(original);
        solvePose(copied);
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            const int partner = mirrorPartner(limb);
            // True for limbs that copySide must leave alone: those that are their own partner and
            // those on the side copied from. Even ids are the right side, so with Right an id of 6
            // gives true == true and 7 gives true == false; with Left it is the reverse.
            // Reordering the limb ids would break this test.
            const bool source = limb == partner || (from == BodySide::Right) == (limb % 2 == 0);
            const Limb& got = copied.limbs[limb];
            // The offset from the parent joint shows the limb's own direction and length. An
            // absolute position would also contain everything above the limb, and the middle limbs
            // are not mirrored here.
            const Vec3 offset = got.position - copied.limbs[kLimbParents[limb]].position;
            if (source) {
                // Limbs on the source side must not be touched at all, so their values are
                // compared exactly.
                EXPECT_EQ(got.angleXY, original.limbs[limb].angleXY) << kLimbNames[limb];
                EXPECT_EQ(got.angleYZ, original.limbs[limb].angleYZ) << kLimbNames[limb];
                EXPECT_EQ(got.angleZX, original.limbs[limb].angleZX) << kLimbNames[limb];
                EXPECT_EQ(got.length, original.limbs[limb].length) << kLimbNames[limb];
            } else {
                const Frame& o = original;
                const Vec3 partnerOffset = o.limbs[partner].position - o.limbs[kLimbParents[partner]].position;
                expectNear(offset, reflected(partnerOffset), kLimbNames[limb]);
                EXPECT_EQ(got.length, original.limbs[partner].length);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, PoseTable, ::testing::ValuesIn(kPoses),
                         [](const ::testing::TestParamInfo<PoseCase>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique. The minus sign also becomes an
                             // underscore, so "arm at -1800 tenths" gets two in a row and stays
                             // distinct from "arm at 1800 tenths". The cast is needed because
                             // isalnum is undefined for negative char values.
                             for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The rig is its own mirror image at rest, so mirroring the standing pose
// gives its very angles back, not the same directions by other turns.
TEST(Symmetry, StandingPoseMirrorsOntoItsOwnAngles) {
    const Frame standing = standingFrame();
    Frame mirrored = standing;
    mirrorPose(mirrored);
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        // Joint positions would not be enough here, as they also match when a limb reaches its
        // direction by other angles.
        EXPECT_NEAR(mirrored.limbs[limb].angleXY, standing.limbs[limb].angleXY, 1e-6) << kLimbNames[limb];
        EXPECT_NEAR(mirrored.limbs[limb].angleYZ, standing.limbs[limb].angleYZ, 1e-6) << kLimbNames[limb];
        EXPECT_NEAR(mirrored.limbs[limb].angleZX, standing.limbs[limb].angleZX, 1e-6) << kLimbNames[limb];
    }
}

// Playback between two mirrored frames is the mirror image of the original
// transition at every moment: a turn the long way round stays the long way,
// on the other side.
TEST(Symmetry, MirroredTransitionPlaysAsTheReflectedTransition) {
    Frame from = poseOf(kPoses[3]);
    Frame to = poseOf(kPoses[1]);
    // The extra leg turn makes both sides of the body move during the transition, and the final 1
    // carries it down to the limbs below.
    adjustLimb(to, LEGUPL, 2.4f, 0.0f, -1.1f, 0.0f, 1);
    Frame mirroredFrom = from;
    Frame mirroredTo = to;
    mirrorPose(mirroredFrom);
    mirrorPose(mirroredTo);
    FrameSequence original;
    original.assignAll({from, to});
    FrameSequence mirrored;
    mirrored.assignAll({mirroredFrom, mirroredTo});
    // Each sequence is prepared once for its pair of frames, ahead of the blends at the separate
    // moments.
    original.prepareBlend(0);
    mirrored.prepareBlend(0);
    // The moments include both ends and one off the middle, so a path that matched only at the key
    // frames would fail.
    for (const float t : {0.0f, 0.2f, 0.5f, 0.7f, 1.0f}) {
        original.blend(0, t);
        mirrored.blend(0, t);
        const Frame& a = original.solveBlendFrame();
        const Frame& b = mirrored.solveBlendFrame();
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            expectNear(b.limbs[limb].position, reflected(a.limbs[mirrorPartner(limb)].position),
                       std::string(kLimbNames[limb]) + " at t " + std::to_string(t));
        }
    }
}

TEST(Symmetry, OriginAndTransitionAreKept) {
    Frame frame = poseOf(kPoses[4]);
    // A nonzero angle on the root makes it visible if either operation negates, clears or copies
    // over it.
    frame.limbs[ORIGIN].angleXY = 0.3f;
    frame.interval = 777;
    frame.frequency = 3;
    frame.easing = SINUS;
    mirrorPose(frame);
    // Both operations run on the same frame, so the checks below cover the two together.
    copySide(frame, BodySide::Left);
    EXPECT_EQ(frame.limbs[ORIGIN].angleXY, 0.3f);
    EXPECT_EQ(frame.interval, 777);
    EXPECT_EQ(frame.frequency, 3);
    EXPECT_EQ(frame.easing, SINUS);
}

}  // namespace
