// SPDX-License-Identifier: GPL-3.0-or-later
// A figure's placement in the scene: its blend and where it puts the joints.

#include "anim/frame_sequence.h"
#include "anim/placement.h"
#include "pose/float_bits.h"
#include "pose/kinematics.h"
#include "pose/quaternion.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct PlacedCase {
    const char* what;
    Vec3 joint;
    Placement placement;
    Vec3 expected;  // worked out by hand
};

TEST(Placement, PutsJointsWhereTheyWereWorkedOut) {
    const float half = static_cast<float>(kPi / 2);
    const float whole = static_cast<float>(kPi);
    const PlacedCase cases[] = {
        {"moved only", {1, 2, 3}, {10, -1, 0.5f, 0}, {11, 1, 3.5f}},
        {"a quarter turn takes +x to -z", {1, 0, 0}, {0, 0, 0, half}, {0, 0, -1}},
        {"a quarter turn takes +z to +x", {0, 0, 1}, {0, 0, 0, half}, {1, 0, 0}},
        {"a quarter turn", {1, 2, 3}, {0, 0, 0, half}, {3, 2, -1}},
        {"a quarter turn back", {1, 2, 3}, {0, 0, 0, -half}, {-3, 2, 1}},
        {"a half turn", {1, 2, 3}, {0, 0, 0, whole}, {-1, 2, -3}},
        {"turned, then moved", {1, 2, 3}, {2, 0.4f, 0, whole}, {1, 2.4f, -3}},
        {"height is never turned", {0, 5, 0}, {0, 0, 0, 1.0f}, {0, 5, 0}},
        {"ORIGIN lands on the position", {0, 0, 0}, {2, 0.4f, -7, whole}, {2, 0.4f, -7}},
    };
    for (const PlacedCase& c : cases) {
        Frame frame;
        frame.limbs[NECK].position = c.joint;
        Vec3 placed[kLimbCount];
        placeJoints(frame, c.placement, placed);
        EXPECT_NEAR(placed[NECK].x, c.expected.x, 1e-6) << c.what;
        EXPECT_NEAR(placed[NECK].y, c.expected.y, 1e-6) << c.what;
        EXPECT_NEAR(placed[NECK].z, c.expected.z, 1e-6) << c.what;
    }
}

// The facing turns the way a limb's angle ZX does, so a figure turned by a
// facing looks as if its root had that angle.
TEST(Placement, FacingTurnsAsAnAngleZX) {
    for (float facing : {0.3f, -1.2f, 2.5f, 4.0f}) {
        Quaternion turn;
        turn.fromAngles(0.0f, 0.0f, facing);
        const Vec3 direction{0.6f, -0.2f, 0.8f};
        const Quaternion turned = turn * Quaternion(0.0f, direction.x, direction.y, direction.z) * turn.conjugate();
        Frame frame;
        frame.limbs[TORSO].position = direction;
        Vec3 placed[kLimbCount];
        placeJoints(frame, {0, 0, 0, facing}, placed);
        EXPECT_NEAR(placed[TORSO].x, turned.x, 1e-6) << facing;
        EXPECT_NEAR(placed[TORSO].y, turned.y, 1e-6) << facing;
        EXPECT_NEAR(placed[TORSO].z, turned.z, 1e-6) << facing;
    }
}

TEST(Placement, ZeroPlacementKeepsEveryBit) {
    Frame frame = standingFrame();
    solvePose(frame);
    // Values an addition of zero or a turn would change.
    frame.limbs[ARMUPR].position = {-0.0f, -0.0f, -0.0f};
    frame.limbs[ARMDOWNL].position = {std::numeric_limits<float>::denorm_min(), 1e-40f, -3.0e38f};
    for (const Placement& zero : {Placement{}, Placement{-0.0f, -0.0f, -0.0f, -0.0f}}) {
        Vec3 placed[kLimbCount];
        placeJoints(frame, zero, placed);
        for (int k = 0; k < kLimbCount; ++k) {
            const Vec3& joint = frame.limbs[k].position;
            EXPECT_EQ(bitsOf(placed[k].x), bitsOf(joint.x)) << k;
            EXPECT_EQ(bitsOf(placed[k].y), bitsOf(joint.y)) << k;
            EXPECT_EQ(bitsOf(placed[k].z), bitsOf(joint.z)) << k;
        }
    }
}

// Straight between the stored values: a turn of 2 pi is a full turn, where
// the shorter way round would not turn at all.
TEST(Placement, AFullTurnBlendsThroughEveryAngle) {
    const Placement from{0, 0, 0, 0};
    const Placement to{0, 0, 0, static_cast<float>(2 * kPi)};
    Frame frame;
    frame.limbs[TORSO].position = {1, 0, 0};
    for (int degrees = 0; degrees <= 360; ++degrees) {
        const float t = static_cast<float>(degrees / 360.0);
        const Placement blended = blendPlacement(from, to, t);
        const double angle = degrees * kPi / 180;
        EXPECT_NEAR(blended.facing, angle, 1e-5) << degrees;
        Vec3 placed[kLimbCount];
        placeJoints(frame, blended, placed);
        EXPECT_NEAR(placed[TORSO].x, std::cos(angle), 1e-5) << degrees;
        EXPECT_NEAR(placed[TORSO].z, -std::sin(angle), 1e-5) << degrees;
    }
}

// The same factor moves a placement as playback moves a limb's length, to
// the bit, so a figure's feet and its position cannot drift apart.
TEST(Placement, BlendsAsPlaybackBlendsALength) {
    const float starts[] = {0.1f, -3.0f, 7.25f, 0.3f};
    const float ends[] = {2.3f, 0.4f, -1.0f, 3.1415927f};
    FrameSequence lengths;
    for (const float* values : {starts, ends}) {
        Frame frame = standingFrame();
        for (int k = 0; k < 4; ++k) frame.limbs[TORSO + k].length = values[k];
        lengths.append(frame);
    }
    lengths.prepareBlend(0);
    const Placement from{starts[0], starts[1], starts[2], starts[3]};
    const Placement to{ends[0], ends[1], ends[2], ends[3]};
    for (float t : {0.0f, 0.1f, 1.0f / 3, 0.5f, 0.77f, 1.0f}) {
        lengths.blend(0, t);
        const Placement blended = blendPlacement(from, to, t);
        const float fields[] = {blended.x, blended.y, blended.z, blended.facing};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(bitsOf(fields[k]), bitsOf(lengths.blendFrame.limbs[TORSO + k].length)) << t << " " << k;
        }
    }
}

}  // namespace
