// SPDX-License-Identifier: GPL-3.0-or-later
// Which turns playback makes the long way round, by the blend's own rule.

#include "anim/frame_sequence.h"
#include "anim/long_turns.h"
#include "anim/scene.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kTenth = kHalfTurn / 1800.0;

float tenths(double value) { return static_cast<float>(value * kTenth); }

Frame withAngles(Frame frame, std::int32_t limb, double xy, double yz, double zx) {
    Limb& l = frame.limbs[limb];
    l.angleXY = tenths(xy);
    l.angleYZ = tenths(yz);
    l.angleZX = tenths(zx);
    l.orientation.fromAngles(l.angleXY, l.angleYZ, l.angleZX);
    return frame;
}

// The angle between the turns two quaternions stand for.
double turnBetween(const Quaternion& a, const Quaternion& b) {
    const double d = std::fabs(dot(a, b)) / (a.norm() * b.norm());
    return 2.0 * std::acos(std::fmin(1.0, d));
}

// How far playback really turns the limb: the blend's orientations at many
// factors, the turns between neighbours summed.
double blendedSweep(const Frame& from, const Frame& to, std::int32_t limb) {
    FrameSequence pair;
    pair.assignAll({from, to});
    pair.prepareBlend(0);
    Frame out = from;
    constexpr int kSteps = 2000;
    double sweep = 0.0;
    Quaternion previous = from.limbs[limb].orientation;
    for (int i = 1; i <= kSteps; ++i) {
        pair.blendInto(out, 0, static_cast<float>(double(i) / kSteps));
        sweep += turnBetween(previous, out.limbs[limb].orientation);
        previous = out.limbs[limb].orientation;
    }
    return sweep;
}

struct SweepCase {
    const char* name;
    std::int32_t limb;
    double from[3];   // tenths of a degree: XY, YZ, ZX
    double to[3];
    bool long_;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

const SweepCase kSweepCases[] = {
    // The arm: down, then up and out typed as 1350 turns across the
    // body; the same pose as -2250 turns the short way.
    {"arm up and out as 1350", ARMUPR, {-900, 0, 0}, {1350, 0, 0}, true},
    {"arm up and out as -2250", ARMUPR, {-900, 0, 0}, {-2250, 0, 0}, false},
    {"just under a half turn", ARMUPL, {0, 0, 0}, {1790, 0, 0}, false},
    {"just over a half turn", ARMUPL, {0, 0, 0}, {1810, 0, 0}, true},
    // 2 degrees apart as poses, 358 as a move.
    {"across the back", LEGUPR, {1790, 0, 0}, {-1790, 0, 0}, true},
    // Almost a full turn of the twist: hardly a change of pose, almost a
    // whole turn of the limb about itself.
    {"a twist of 350 degrees", FEETL, {0, 0, -900}, {0, 3500, -900}, true},
    {"a twist of three quarters", NECK, {900, 0, 0}, {900, 2700, 0}, true},
    {"mixed angles, short", TORSO, {900, 300, -450}, {700, -200, 400}, false},
    {"mixed angles, a turn on one of them", TORSO, {900, 300, -450}, {700, -200, 400 - 3600}, true},
    {"no change", WAIST, {-900, 100, 200}, {-900, 100, 200}, false},
};

class Sweep : public ::testing::TestWithParam<SweepCase> {};

// The long ones are the ones the blend turns more than a half turn, and the
// sweep is the blend's within a small fraction of a degree.
TEST_P(Sweep, IsWhatTheBlendTurns) {
    const SweepCase& c = GetParam();
    const Frame from = withAngles(standingFrame(), c.limb, c.from[0], c.from[1], c.from[2]);
    const Frame to = withAngles(standingFrame(), c.limb, c.to[0], c.to[1], c.to[2]);
    const double sweep = orientationSweep(from.limbs[c.limb].orientation, to.limbs[c.limb].orientation);
    EXPECT_NEAR(sweep, blendedSweep(from, to, c.limb), 1e-3);
    const LongTurns turns = longTurns(from, to, Placement{}, Placement{});
    EXPECT_EQ(turns.limbs, c.long_ ? 1u << c.limb : 0u);
    EXPECT_FALSE(turns.facing);
    EXPECT_EQ(turns.any(), c.long_);
}

INSTANTIATE_TEST_SUITE_P(Limbs, Sweep, ::testing::ValuesIn(kSweepCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return std::to_string(info.index); });

// A full turn on one angle is the same pose with the quaternion negated:
// the blend runs through zero, all of the turn at one instant, so the
// sweep cannot be sampled; it counts as the long way, which Shortest Turns
// takes away.
TEST(LongTurns, AFullTurnOnOneAngleIsTheLongestWay) {
    const Frame from = withAngles(standingFrame(), FEETL, 0, 0, -900);
    const Frame to = withAngles(standingFrame(), FEETL, 0, 3600, -900);
    EXPECT_NEAR(orientationSweep(from.limbs[FEETL].orientation, to.limbs[FEETL].orientation), 2.0 * kHalfTurn, 1e-3);
    EXPECT_EQ(longTurns(from, to, Placement{}, Placement{}).limbs, 1u << FEETL);
}

TEST(LongTurns, TheFacingTurnsStraightFromOneValueToTheOther) {
    const struct {
        float from, to;
        bool long_;
    } cases[] = {{0.0f, 3.0f, false}, {0.0f, 3.2f, true}, {3.0f, -3.0f, true}, {-1.0f, 2.0f, false},
                 {6.2f, 0.1f, true},  {12.0f, 12.5f, false}};
    const Frame pose = standingFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.to);
        Placement a, b;
        a.facing = c.from;
        b.facing = c.to;
        const LongTurns turns = longTurns(pose, pose, a, b);
        EXPECT_EQ(turns.facing, c.long_);
        EXPECT_EQ(turns.limbs, 0u);
        EXPECT_EQ(turns.any(), c.long_);
    }
}

// In a scene: the long turn starts at the frame whose transition it is, in
// whichever figure; the last frame holds its pose and starts none.
TEST(LongTurns, AFrameStartsTheLongTurnOfAnyFigure) {
    const Frame down = withAngles(standingFrame(), ARMUPR, -900, 0, 0);
    const Frame up = withAngles(standingFrame(), ARMUPR, 1350, 0, 0);
    FrameSequence poses;
    poses.assignAll({down, down, up, down});
    Scene scene = Scene::ofSequence(poses);
    EXPECT_EQ(scene.addCopyOf(0), 1);
    const std::vector<bool> alone = {false, true, true, false};
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        EXPECT_EQ(startsLongTurn(scene, i), alone[std::size_t(i)]) << i;
        EXPECT_EQ(startsLongTurn(scene.poses(0), i), alone[std::size_t(i)]) << i;
    }
    EXPECT_FALSE(startsLongTurn(scene, -1));
    EXPECT_EQ(longTurnsAt(scene, 1, 1).limbs, 1u << ARMUPR);

    // Figure 1 turns about itself from frame 0: the long way, placed.
    Placement turned = scene.placementAt(1, 1);
    turned.facing = 4.0f;
    scene.setPlacement(1, 1, turned);
    EXPECT_TRUE(startsLongTurn(scene, 0));
    EXPECT_TRUE(longTurnsAt(scene, 1, 0).facing);
    EXPECT_FALSE(longTurnsAt(scene, 0, 0).any());
    EXPECT_FALSE(startsLongTurn(scene.poses(0), 0));
}

// A hand's path goes the long way when the hand's forearm, the upper arm it
// hangs from, the torso or the facing turns so; the other arm's does not.
TEST(LongTurns, APathTurnsLongWithTheLimbsItHangsFrom) {
    LongTurns upperArm;
    upperArm.limbs = 1u << ARMUPR;
    EXPECT_TRUE(pathTurnsLong(upperArm, ARMDOWNR));
    EXPECT_TRUE(pathTurnsLong(upperArm, ARMUPR));
    EXPECT_FALSE(pathTurnsLong(upperArm, ARMDOWNL));
    EXPECT_FALSE(pathTurnsLong(upperArm, TORSO));
    LongTurns torso;
    torso.limbs = 1u << TORSO;
    EXPECT_TRUE(pathTurnsLong(torso, ARMDOWNL));
    EXPECT_FALSE(pathTurnsLong(torso, FEETL));
    LongTurns facing;
    facing.facing = true;
    EXPECT_TRUE(pathTurnsLong(facing, FEETL));
    EXPECT_FALSE(pathTurnsLong(LongTurns{}, FEETL));
}

}  // namespace
