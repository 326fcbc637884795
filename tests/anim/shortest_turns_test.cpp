// SPDX-License-Identifier: GPL-3.0-or-later
// Shortest Turns: angles moved by whole turns so that playback turns every
// limb and facing the short way, the poses themselves kept.

#include "anim/frame_sequence.h"
#include "anim/long_turns.h"
#include "anim/scene.h"
#include "anim/shortest_turns.h"
#include "pose/float_bits.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kTenth = kHalfTurn / 1800.0;
constexpr double kFullTurn = 2.0 * kHalfTurn;

float tenths(double value) { return static_cast<float>(value * kTenth); }

Frame withXy(Frame frame, std::int32_t limb, double xy) {
    Limb& l = frame.limbs[limb];
    l.angleXY = tenths(xy);
    l.orientation.fromAngles(l.angleXY, l.angleYZ, l.angleZX);
    return frame;
}

Scene sceneOf(std::vector<Frame> frames) {
    FrameSequence poses;
    poses.assignAll(FrameList(frames.begin(), frames.end()));
    return Scene::ofSequence(poses);
}

// Frames whose angles wander far, many limbs turning the long way between
// them, the facings as far apart; every angle within the panel's range.
Scene wanderingScene(int frames, int figures) {
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    std::vector<Frame> poses;
    for (int i = 0; i < frames; ++i) {
        Frame frame = standingFrame();
        for (int k = TORSO; k < kLimbCount; ++k) {
            Limb& limb = frame.limbs[k];
            limb.angleXY = static_cast<float>((next() * 2.0 - 1.0) * kFullTurn);
            limb.angleYZ = static_cast<float>((next() * 2.0 - 1.0) * kHalfTurn);
            limb.angleZX = static_cast<float>((next() * 2.0 - 1.0) * kFullTurn);
            limb.length = static_cast<float>(0.3 + next());
            limb.orientation.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
        }
        frame.interval = 100 + 10 * i;
        poses.push_back(frame);
    }
    Scene scene = sceneOf(poses);
    for (int f = 1; f < figures; ++f) {
        EXPECT_EQ(scene.addCopyOf(0), f);
        for (int i = 0; i < frames; ++i) {
            Frame other = scene.frameAt(f, i);
            for (int k = TORSO; k < kLimbCount; ++k) {
                adjustLimb(other, k, static_cast<float>(next() * 4.0), 0.0f, static_cast<float>(next()), 0.0f, 0);
            }
            scene.assignPose(f, i, other);
        }
    }
    for (int f = 0; f < figures; ++f) {
        for (int i = 0; i < frames; ++i) {
            Placement placement = scene.placementAt(f, i);
            placement.facing = static_cast<float>((next() * 2.0 - 1.0) * 3.0 * kFullTurn);
            scene.setPlacement(f, i, placement);
        }
    }
    return scene;
}

double farthestJointMove(const Frame& a, const Frame& b) {
    Frame p = a, q = b;
    solvePose(p);
    solvePose(q);
    double farthest = 0.0;
    for (int k = TORSO; k < kLimbCount; ++k) {
        const Vec3 d = p.limbs[k].position - q.limbs[k].position;
        farthest = std::fmax(farthest, std::fmax(std::fabs(d.x), std::fmax(std::fabs(d.y), std::fabs(d.z))));
    }
    return farthest;
}

// How many whole turns `after` lies from `before`; -99 when it is not a
// whole number of turns within float rounding.
int wholeTurns(float before, float after) {
    const double turns = (double(after) - double(before)) / kFullTurn;
    const double whole = std::nearbyint(turns);
    return std::fabs(turns - whole) < 1e-6 ? int(whole) : -99;
}

int longTransitions(const Scene& scene) {
    int count = 0;
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        for (std::int32_t i = 0; i + 1 < scene.count(); ++i) {
            const LongTurns turns = longTurnsAt(scene, f, i);
            for (int k = TORSO; k < kLimbCount; ++k) count += turns.limb(k) ? 1 : 0;
            count += turns.facing ? 1 : 0;
        }
    }
    return count;
}

// The arm, down and then typed up and out as 1350: with the second
// frame chosen it becomes -2250, the same pose turned the short way; with
// the first chosen, the first frame's arm is turned instead.
TEST(ShortestTurns, TheArmTypedAs1350TurnsTheShortWay) {
    const Frame down = withXy(standingFrame(), ARMUPR, -900);
    const Frame up = withXy(standingFrame(), ARMUPR, 1350);
    {
        Scene scene = sceneOf({down, up});
        ASSERT_TRUE(longTurnsAt(scene, 0, 0).limb(ARMUPR));
        EXPECT_EQ(shortenTurns(scene, 1, 1), 0);
        EXPECT_FLOAT_EQ(scene.frameAt(0, 1).limbs[ARMUPR].angleXY, tenths(-2250));
        EXPECT_EQ(std::lround(double(scene.frameAt(0, 1).limbs[ARMUPR].angleXY) / kTenth), -2250);
        EXPECT_FALSE(longTurnsAt(scene, 0, 0).any());
        EXPECT_LT(farthestJointMove(scene.frameAt(0, 1), up), 1e-6);
        EXPECT_EQ(bitsOf(scene.frameAt(0, 0).limbs[ARMUPR].angleXY), bitsOf(down.limbs[ARMUPR].angleXY));
    }
    {
        Scene scene = sceneOf({down, up});
        EXPECT_EQ(shortenTurns(scene, 0, 1), 0);
        EXPECT_EQ(bitsOf(scene.frameAt(0, 1).limbs[ARMUPR].angleXY), bitsOf(up.limbs[ARMUPR].angleXY));
        const Limb& turned = scene.frameAt(0, 0).limbs[ARMUPR];
        const Limb& was = down.limbs[ARMUPR];
        EXPECT_EQ(std::abs(wholeTurns(was.angleXY, turned.angleXY)) + std::abs(wholeTurns(was.angleYZ, turned.angleYZ)) +
                      std::abs(wholeTurns(was.angleZX, turned.angleZX)),
                  1);
        EXPECT_FALSE(longTurnsAt(scene, 0, 0).any());
        EXPECT_LT(farthestJointMove(scene.frameAt(0, 0), down), 1e-6);
    }
}

// All frames of scenes whose limbs and facings wander: afterwards no
// transition of any figure turns more than a half turn, every frame's
// joints are where they were within 1e-6, each angle moved by whole turns
// only (a limb's by one turn on one angle at most), lengths and timing kept
// bit for bit.
TEST(ShortestTurns, AllFramesTurnEveryLimbAndFacingTheShortWay) {
    for (const int figures : {1, 3}) {
        SCOPED_TRACE(figures);
        const Scene before = wanderingScene(8, figures);
        ASSERT_GT(longTransitions(before), 20);
        Scene scene = before;
        EXPECT_EQ(shortenTurns(scene, 0, scene.count()), 0);
        EXPECT_EQ(longTransitions(scene), 0);
        for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
            for (std::int32_t i = 0; i < scene.count(); ++i) {
                SCOPED_TRACE(i);
                const Frame& was = before.frameAt(f, i);
                const Frame& now = scene.frameAt(f, i);
                EXPECT_LT(farthestJointMove(was, now), 1e-6);
                EXPECT_EQ(now.interval, was.interval);
                for (int k = TORSO; k < kLimbCount; ++k) {
                    const int xy = wholeTurns(was.limbs[k].angleXY, now.limbs[k].angleXY);
                    const int yz = wholeTurns(was.limbs[k].angleYZ, now.limbs[k].angleYZ);
                    const int zx = wholeTurns(was.limbs[k].angleZX, now.limbs[k].angleZX);
                    EXPECT_LE(std::abs(xy) + std::abs(yz) + std::abs(zx), 1) << "limb " << k;
                    EXPECT_EQ(bitsOf(now.limbs[k].length), bitsOf(was.limbs[k].length));
                    // Towards zero: within the panel's range, or nearer it.
                    const float olds[] = {was.limbs[k].angleXY, was.limbs[k].angleYZ, was.limbs[k].angleZX};
                    const float news[] = {now.limbs[k].angleXY, now.limbs[k].angleYZ, now.limbs[k].angleZX};
                    for (int a = 0; a < 3; ++a) {
                        EXPECT_LE(std::fabs(double(news[a])), std::fmax(std::fabs(double(olds[a])), kFullTurn) + 1e-6);
                    }
                }
                EXPECT_NE(wholeTurns(before.placementAt(f, i).facing, scene.placementAt(f, i).facing), -99);
                EXPECT_EQ(bitsOf(scene.placementAt(f, i).x), bitsOf(before.placementAt(f, i).x));
            }
            // Frame 0 has nothing before it to turn towards.
            EXPECT_EQ(bitsOf(scene.placementAt(f, 0).facing), bitsOf(before.placementAt(f, 0).facing));
        }
    }
}

// Frames kept on both sides: the chosen frames turn towards the one before;
// where a limb of the only chosen frame turns the long way to one neighbour
// and the short way to the other, one of the two stays long and is counted.
// With only a kept frame after the range, the range turns towards it.
TEST(ShortestTurns, KeptNeighboursLeaveWhatCannotBeShortened) {
    const Frame down = withXy(standingFrame(), ARMUPR, -900);
    const Frame up = withXy(standingFrame(), ARMUPR, 1350);
    const Frame upShort = withXy(standingFrame(), ARMUPR, -2250);
    {
        // down -> up is long, up -> up short: turning frame 1 swaps them.
        Scene scene = sceneOf({down, up, up});
        EXPECT_EQ(shortenTurns(scene, 1, 1), 1);
        EXPECT_FALSE(longTurnsAt(scene, 0, 0).any());
        EXPECT_TRUE(longTurnsAt(scene, 0, 1).limb(ARMUPR));
        EXPECT_EQ(bitsOf(scene.frameAt(0, 2).limbs[ARMUPR].angleXY), bitsOf(up.limbs[ARMUPR].angleXY));
    }
    {
        // Long on both sides: turning the middle frame shortens both.
        Scene scene = sceneOf({down, up, down});
        EXPECT_EQ(shortenTurns(scene, 1, 1), 0);
        EXPECT_EQ(longTransitions(scene), 0);
    }
    {
        // Frames 0 and 1 chosen, frame 2 kept: they turn towards frame 2.
        Scene scene = sceneOf({down, up, upShort});
        ASSERT_TRUE(longTurnsAt(scene, 0, 1).limb(ARMUPR));
        EXPECT_EQ(shortenTurns(scene, 0, 2), 0);
        EXPECT_EQ(longTransitions(scene), 0);
        EXPECT_EQ(bitsOf(scene.frameAt(0, 2).limbs[ARMUPR].angleXY), bitsOf(upShort.limbs[ARMUPR].angleXY));
    }
}

// A scene that already turns the short way is left bit for bit.
TEST(ShortestTurns, ShortTurnsStayAsTheyAre) {
    Scene before = sceneOf({withXy(standingFrame(), ARMUPR, -900), withXy(standingFrame(), ARMUPR, -2250),
                            withXy(standingFrame(), ARMUPR, -1800)});
    Placement turned;
    turned.facing = 3.0f;
    before.setPlacement(0, 1, turned);
    Scene scene = before;
    EXPECT_EQ(shortenTurns(scene, 0, 3), 0);
    for (std::int32_t i = 0; i < 3; ++i) {
        for (int k = 0; k < kLimbCount; ++k) {
            const Limb& a = scene.frameAt(0, i).limbs[k];
            const Limb& b = before.frameAt(0, i).limbs[k];
            EXPECT_EQ(bitsOf(a.angleXY), bitsOf(b.angleXY));
            EXPECT_EQ(bitsOf(a.angleYZ), bitsOf(b.angleYZ));
            EXPECT_EQ(bitsOf(a.angleZX), bitsOf(b.angleZX));
        }
        EXPECT_EQ(bitsOf(scene.placementAt(0, i).facing), bitsOf(before.placementAt(0, i).facing));
    }
}

}  // namespace
