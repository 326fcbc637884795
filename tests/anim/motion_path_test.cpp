// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/motion_path.h"

#include "anim/easing.h"

#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// Compares the curve that motionPath samples for one limb with what playback's own blend does. A
// two-frame sequence goes to motionPath, and the points that come back are checked against the
// limb end found by preparing, blending and solving the same sequence. Expected blend factors are
// worked out here instead of being taken from the easing code, so an error there cannot cancel
// itself out. Separate tests cover turning direction, the last frame and the state the sequence is
// left in.
const double kPi = std::acos(-1.0);

// Standing, then a frame whose right arm is raised and forearm bent, with
// the transition's frequency and easing as given.
FrameSequence twoFrames(std::int32_t frequency, std::uint8_t easing) {
    // Frequency and easing go on the first frame because a transition is ruled by the frame it
    // starts from.
    Frame first = standingFrame();
    first.frequency = frequency;
    first.easing = easing;
    Frame second = standingFrame();
    adjustLimb(second, ARMUPR, -2.1f, 0.4f, 0.3f, 0.0f, 1);
    adjustLimb(second, ARMDOWNR, 0.8f, 0.0f, -0.5f, 0.2f, 0);
    FrameSequence sequence;
    sequence.assignAll({first, second});
    return sequence;
}

// Playback's factor worked out on its own: 2f - 1 equal half cycles, odd
// ones backward, each eased.
double expectedFactor(std::int32_t frequency, std::uint8_t easing, double fraction) {
    // The lower bound turns frequency 0, which would give -1 half cycles, into one forward run.
    // Frequency 2 gives 3 and frequency 3 gives 5.
    const int halves = std::max(1, 2 * frequency - 1);
    const double position = fraction * halves;
    // At fraction 1 the position equals the number of halves, so the cap keeps the last half and
    // lets t reach 1. With frequency 2, fraction 0.5 gives position 1.5, half 1 and t 0.5.
    const int half = std::min(int(std::floor(position)), halves - 1);
    const double t = position - half;
    const double eased = easing == SINUS ? (1.0 - std::cos(kPi * t)) / 2.0 : t;
    // The number of halves is odd, so the last one has an even index, runs forward and ends at 1.
    return half % 2 == 1 ? 1.0 - eased : eased;
}

// Prepares the transition on each call, so it needs no earlier set-up, but it overwrites the
// sequence's blend frame.
Vec3 blendedEnd(FrameSequence& sequence, std::int32_t limb, float factor) {
    sequence.prepareBlend(0);
    sequence.blend(0, factor);
    return sequence.solveBlendFrame().limbs[limb].position;
}

// The tolerance holds for each axis by itself, not for the distance between the points.
void expectNear(const Vec3& a, const Vec3& b, double tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct TransitionCase {
    std::int32_t frequency;
    std::uint8_t easing;
    std::int32_t limb;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TransitionCase. The easing is cast because a std::uint8_t would print as a character.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << "frequency " << c.frequency << ", easing " << int(c.easing) << ", " << kLimbNames[c.limb];
}

class Transitions : public ::testing::TestWithParam<TransitionCase> {
protected:
    // As start-up fills it, so SINUS plays as SINUS.
    void SetUp() override { fillEasingTable(); }
};

TEST_P(Transitions, TicksAreWherePlaybacksBlendPutsTheEndAtEqualTimes) {
    const TransitionCase c = GetParam();
    FrameSequence sequence = twoFrames(c.frequency, c.easing);
    const MotionPath path = motionPath(sequence, 0, c.limb);
    for (int i = 0; i <= kMotionPathTicks; ++i) {
        const double factor = expectedFactor(c.frequency, c.easing, double(i) / kMotionPathTicks);
        EXPECT_NEAR(path.tickFactors[i], factor, 1e-6) << "tick " << i;
        expectNear(path.ticks[i], blendedEnd(sequence, c.limb, float(factor)), 1e-5, "tick " + std::to_string(i));
    }
}

TEST_P(Transitions, LineFollowsTheBlendFromThisFrameToTheNext) {
    const TransitionCase c = GetParam();
    FrameSequence sequence = twoFrames(c.frequency, c.easing);
    const MotionPath path = motionPath(sequence, 0, c.limb);
    // Line points are evenly spaced in blend factor, not in time, so neither frequency nor easing
    // enters here.
    for (int i = 0; i <= kMotionPathSegments; i += 6) {
        const float factor = float(double(i) / kMotionPathSegments);
        expectNear(path.line[i], blendedEnd(sequence, c.limb, factor), 1e-6, "point " + std::to_string(i));
    }
    sequence.solveFrame(0);
    sequence.solveFrame(1);
    expectNear(path.line[0], sequence.frameAt(0).limbs[c.limb].position, 1e-5, "start");
    expectNear(path.line[kMotionPathSegments], sequence.frameAt(1).limbs[c.limb].position, 1e-5, "end");
}

INSTANTIATE_TEST_SUITE_P(MotionPath, Transitions,
                         ::testing::Values(TransitionCase{1, LINEAR, ARMDOWNR}, TransitionCase{1, SINUS, ARMDOWNR},
                                           TransitionCase{2, SINUS, ARMUPR}, TransitionCase{3, LINEAR, ARMDOWNR},
                                           TransitionCase{0, LINEAR, ARMUPR}),
                         [](const ::testing::TestParamInfo<TransitionCase>& info) {
                             // GoogleTest needs names that are unique and free of spaces and
                             // punctuation. The easing word keeps the two frequency 1 cases apart.
                             const TransitionCase& c = info.param;
                             return "frequency" + std::to_string(c.frequency) + (c.easing == SINUS ? "Sinus" : "Linear") +
                                    kLimbNames[c.limb];
                         });

// The case of the issue: 1800 and -1800 tenths look the same in the still
// pose, but from -1050 one sweeps 285 degrees through the body and the other
// turns 75 degrees outward. The paths tell them apart.
TEST(MotionPath, SameStillPoseOnOtherWaysShowsOtherPaths) {
    const float tenth = float(kPi / 1800.0);
    const auto armAt = [tenth](float tenths) {
        Frame frame = standingFrame();
        // adjustLimb adds to the present angle, so that angle is subtracted to land on an absolute
        // one: -1050 tenths ends at -105 degrees, about -1.83 radians.
        const float now = frame.limbs[ARMUPR].angleXY;
        adjustLimb(frame, ARMUPR, tenths * tenth - now, 0.0f, 0.0f, 0.0f, 1);
        return frame;
    };
    FrameSequence through;
    through.assignAll({armAt(-1050), armAt(1800)});
    FrameSequence outward;
    outward.assignAll({armAt(-1050), armAt(-1800)});
    through.solveFrame(1);
    outward.solveFrame(1);
    expectNear(through.frameAt(1).limbs[ARMUPR].position, outward.frameAt(1).limbs[ARMUPR].position, 1e-5,
               "still pose");

    const MotionPath sweep = motionPath(through, 0, ARMUPR);
    const MotionPath turn = motionPath(outward, 0, ARMUPR);
    // Halfway, the sweep passes the figure's left (+x) over the head while the
    // outward turn stays on its right (-x).
    EXPECT_GT(sweep.line[kMotionPathSegments / 2].x, 0.0f);
    EXPECT_LT(turn.line[kMotionPathSegments / 2].x, 0.0f);
}

// Playback holds the last frame's pose until it jumps back to frame 0.
TEST(MotionPath, LastFrameHoldsItsPose) {
    FrameSequence sequence = twoFrames(1, LINEAR);
    // Frame 1 has no successor, so the whole path shrinks to one point.
    const MotionPath path = motionPath(sequence, 1, ARMDOWNR);
    sequence.solveFrame(1);
    const Vec3 end = sequence.frameAt(1).limbs[ARMDOWNR].position;
    for (const Vec3& p : path.line) expectNear(p, end, 1e-6, "line");
    for (const Vec3& p : path.ticks) expectNear(p, end, 1e-6, "tick");
}

TEST(MotionPath, DocumentIsLeftAsItWas) {
    FrameSequence sequence = twoFrames(2, SINUS);
    // Leaves a quarter-way blend in place, so that any sampling done on the sequence itself would
    // show up as a changed blend frame.
    sequence.prepareBlend(0);
    sequence.blend(0, 0.25f);
    const Frame blendBefore = sequence.blendFrame;
    const Quaternion cacheBefore = sequence.frameAt(0).limbs[ARMUPR].orientation;
    motionPath(sequence, 0, ARMUPR);
    EXPECT_TRUE(sequence.isPrepared(0));
    // Exact equality is wanted from here on: the values must be untouched, not merely close.
    EXPECT_EQ(sequence.blendFrame.limbs[ARMUPR].length, blendBefore.limbs[ARMUPR].length);
    EXPECT_EQ(sequence.blendFrame.limbs[ARMUPR].orientation.w, blendBefore.limbs[ARMUPR].orientation.w);
    EXPECT_EQ(sequence.frameAt(0).limbs[ARMUPR].orientation.arc, cacheBefore.arc);
}

}  // namespace
