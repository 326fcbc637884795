// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/playback_clock.h"

#include "anim/easing.h"
#include "pose/frame_compare.h"
#include "support/float_rounding.h"
#include "support/scripted_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// One row of a test document; makeFrames supplies the pose, so a test lists just what affects
// timing.
struct FrameSetting {
    std::int32_t interval;
    std::int32_t frequency;
    std::uint8_t easing;
};

// A document of distinct poses, a scripted counter and a clock as at start-up.
class Playback : public ::testing::Test {
protected:
    // The easing table and the clock are globals. The table is saved before it is filled, so that
    // TearDown can put back what other tests had.
    void SetUp() override {
        for (int i = 0; i < kEasingCount; ++i) savedTable[i] = easingTable[i];
        fillEasingTable();
        playbackClock = PlaybackClock{};
        state.reset(&scene);
    }
    void TearDown() override {
        for (int i = 0; i < kEasingCount; ++i) easingTable[i] = savedTable[i];
        playbackClock = PlaybackClock{};
    }

    // Appends to what is there, so a test that builds several documents must clear the sequence
    // first. Frame i gets pose i + 1, which lets a blend be told apart from either end, and the
    // hierarchy is rebuilt once all frames are in.
    void makeFrames(const std::vector<FrameSetting>& settings) {
        for (std::size_t i = 0; i < settings.size(); ++i) {
            Frame frame = distinctPose(float(i + 1));
            frame.interval = settings[i].interval;
            frame.frequency = settings[i].frequency;
            frame.easing = settings[i].easing;
            sequence.append(frame);
        }
        sequence.rebuildHierarchy(kLimbParents);
    }

    void startAt(std::uint32_t now, std::int32_t index) {
        // The time is set before startFrame, which takes its start ticks from the counter.
        scriptedNow = now;
        startFrame(state, index);
    }

    // One playing tick as the editor runs it: step, draw, move on.
    PlaybackStep tickAt(std::uint32_t now) {
        scriptedNow = now;
        const PlaybackStep step = stepPlayback(state);
        // Drawn before finishTransition, which moves the current frame on; the step still names
        // the frame it was computed for, and that is the one to blend.
        sequence.blend(step.frame, step.factor);
        sequence.solveBlendFrame();
        if (step.transitionOver) finishTransition(state);
        return step;
    }

    Scene scene;
    // Refers into scene, so it must be declared after it: members are initialised in declaration
    // order.
    FrameSequence& sequence = scene.posesToEdit(0);
    EditorState state;
    // Another name for the global clock. SetUp and the tests assign a fresh value to that object,
    // so the reference stays good.
    PlaybackClock& clock = playbackClock;

private:
    // Not used by name; it lives as long as the fixture, while the tests set scriptedNow.
    const ScriptedClock scripted;
    EasingFunction savedTable[kEasingCount] = {};
};

TEST_F(Playback, ThreeFramesPlayInTurnAndJumpBackToTheFirst) {
    makeFrames({{500, 1, LINEAR}, {300, 1, LINEAR}, {700, 1, LINEAR}});
    startAt(1000, 0);
    // 500 + 300: the interval of the last frame, 700, is left out, which is why the progress
    // passes 1 there.
    EXPECT_EQ(clock.animationDuration, 800);
    EXPECT_EQ(clock.frameInterval, 500u);

    struct Expected {
        std::uint32_t now;
        std::int32_t frame;   // the frame drawn
        float factor;
        double progress;      // milliseconds since frame 0 started / 800
        bool over;
        std::int32_t next;    // currentFrame after the tick
    } ticks[] = {
        {1250, 0, 0.5f, 250, false, 0},
        {1499, 0, f32(499 / 500.0), 499, false, 0},
        {1520, 0, 1.0f, 520, true, 1},  // late: frame 1 starts at 1520
        {1670, 1, 0.5f, 670, false, 1},
        {1819, 1, f32(299 / 300.0), 819, false, 1},
        {1820, 1, 1.0f, 820, true, 2},
        {2170, 2, 0.5f, 1170, false, 2},  // progress beyond 1 in the last frame
        {2520, 2, 1.0f, 1520, true, 0},
        {2530, 0, f32(10 / 500.0), 10, false, 0},  // the progress starts again
    };
    // At 2170 frame 2 has run 2170 - 1820 = 350 of its 700 ms, so the factor is 0.5, while the
    // progress is 1170 / 800, about 1.46.
    for (const Expected& e : ticks) {
        const PlaybackStep step = tickAt(e.now);
        EXPECT_EQ(step.frame, e.frame) << e.now;
        EXPECT_EQ(step.factor, e.factor) << e.now;
        EXPECT_EQ(step.progress, f32(e.progress / 800.0)) << e.now;
        EXPECT_EQ(step.transitionOver, e.over) << e.now;
        EXPECT_EQ(state.currentFrame, e.next) << e.now;
    }
    // Coming back to frame 0 restarts both the frame and the whole animation, at the tick that
    // noticed the end.
    EXPECT_EQ(clock.animationStartTick, 2520u);
    EXPECT_EQ(clock.frameStartTick, 2520u);
}

TEST_F(Playback, TheEndOfTheLastFrameShowsItsOwnPose) {
    makeFrames({{500, 1, LINEAR}, {300, 1, LINEAR}});
    startAt(0, 1);
    // Frame 1 started at 0 and lasts 300 ms, so this tick ends it with factor 1. It has no
    // following frame to blend towards and ends on its own pose, not on that of frame 0.
    tickAt(300);
    for (int k = TORSO; k < kLimbCount; ++k) {
        EXPECT_FLOAT_EQ(sequence.blendFrame.limbs[k].length, sequence.frameAt(1).limbs[k].length) << kLimbNames[k];
    }
    EXPECT_EQ(state.currentFrame, 0);
}

// Frequency 2 makes 2 * 2 - 1 = 3 half cycles of 900 / 3 = 300 ms. The odd count means the last
// one runs forward, so the transition still ends at the next pose.
TEST_F(Playback, FrequencyTwoRunsThreeHalfCyclesForwardBackForward) {
    for (const std::uint8_t easing : {std::uint8_t(LINEAR), std::uint8_t(SINUS)}) {
        // The second easing builds its document anew; without this its frames would be appended
        // behind the first ones.
        sequence.clear();
        makeFrames({{900, 2, easing}, {500, 1, LINEAR}});
        startAt(10000, 0);
        EXPECT_EQ(clock.halfCycleLength, 300.0f);
        const EasingFunction ease = easingTable[easing];
        struct Expected {
            std::uint32_t offset;
            std::uint32_t halfCycleElapsed;
            std::int32_t reversing;
        } ticks[] = {
            {0, 0, 0}, {150, 150, 0}, {299, 299, 0},
            {300, 0, 1}, {450, 150, 1}, {599, 299, 1},
            {600, 0, 0}, {750, 150, 0}, {899, 299, 0},
        };
        // Neighbouring ticks lie at most 150 of 300 ms apart, a linear step of 0.5, so the limit
        // of 0.51 lets them pass. A factor that fell from nearly 1 to 0 at a turn would fail.
        float previous = 0.0f;
        for (const Expected& e : ticks) {
            const PlaybackStep step = tickAt(10000 + e.offset);
            ASSERT_FALSE(step.transitionOver) << e.offset;
            EXPECT_EQ(clock.reversing, e.reversing) << e.offset;
            EXPECT_EQ(clock.halfCycleElapsed, e.halfCycleElapsed) << e.offset;
            // The way back is 1 minus the eased value of the time since the turn. With LINEAR at
            // offset 599 that is 1 - 299 / 300, close to 0, where the next forward half cycle
            // begins.
            const float eased = ease(0.0f, 1.0f, f32(e.halfCycleElapsed / 300.0));
            EXPECT_EQ(step.factor, e.reversing ? 1.0f - eased : eased) << e.offset;
            // At each turn the factor goes on from where it was.
            EXPECT_LE(std::fabs(step.factor - previous), 0.51f) << e.offset;
            previous = step.factor;
        }
        EXPECT_TRUE(tickAt(10900).transitionOver);
        EXPECT_EQ(state.currentFrame, 1);
    }
}

TEST_F(Playback, HalfCyclesRestartAtTheTickThatEndsThem) {
    makeFrames({{900, 2, LINEAR}, {500, 1, LINEAR}});
    startAt(0, 0);
    // The half cycle of 300 ms was due to end at 300, but the next one counts from 340. At 490 it
    // has run 150 ms and gives 1 - 0.5; counted from 300 it would give about 0.37.
    tickAt(340);  // 40 ms late
    EXPECT_EQ(clock.halfCycleStartTick, 340u);
    EXPECT_EQ(tickAt(490).factor, 0.5f);
}

TEST_F(Playback, IntervalZeroShowsEachFrameForOneTick) {
    makeFrames({{0, 1, LINEAR}, {0, 1, LINEAR}, {0, 1, LINEAR}});
    startAt(50, 0);
    const std::int32_t drawn[] = {0, 1, 2, 0, 1};
    // Zero elapsed already reaches an interval of zero, so each tick ends its frame at once. The
    // factor must be exactly 1, not the result of dividing 0 by 0.
    for (std::uint32_t i = 0; i < 5; ++i) {
        const PlaybackStep step = tickAt(50 + i);
        EXPECT_EQ(step.frame, drawn[i]);
        EXPECT_TRUE(step.transitionOver);
        EXPECT_EQ(step.factor, 1.0f);
    }
}

TEST_F(Playback, ANegativeIntervalIsAVeryLongOne) {
    makeFrames({{-1, 1, LINEAR}, {500, 1, LINEAR}});
    startAt(7, 0);
    // The interval is read as unsigned, so -1 becomes 4294967295; as a float the half cycle rounds
    // up to 4294967296.
    EXPECT_EQ(clock.frameInterval, 0xFFFFFFFFu);
    EXPECT_EQ(clock.halfCycleLength, 4294967296.0f);
    // The last value is one less than the interval, so the frame is still running although its
    // factor already rounds to 1. Adding 7 to it wraps the counter round to 5.
    for (const std::uint32_t elapsed : {1000u, 1000000000u, 0xFFFFFFFEu}) {
        const PlaybackStep step = tickAt(7 + elapsed);
        EXPECT_FALSE(step.transitionOver) << elapsed;
        EXPECT_EQ(step.frame, 0);
        EXPECT_EQ(step.factor, f32(elapsed / 4294967296.0)) << elapsed;
    }
    EXPECT_EQ(state.currentFrame, 0);
}

TEST_F(Playback, FrequencyZeroTurnsOnEveryTick) {
    makeFrames({{400, 0, LINEAR}, {500, 1, LINEAR}});
    startAt(0, 0);
    // Frequency 0 gives the divisor 2 * 0 - 1 = -1 and so a negative length, which any elapsed
    // time exceeds. Each tick therefore turns and restarts at 0 elapsed, and the factor alternates
    // between 1 and 0.
    EXPECT_EQ(clock.halfCycleLength, -400.0f);
    const float factors[] = {1, 0, 1, 0, 1};
    for (std::uint32_t i = 0; i < 5; ++i) {
        const PlaybackStep step = tickAt(10 * i);
        EXPECT_EQ(step.factor, factors[i]) << i;
        EXPECT_FALSE(step.transitionOver);
    }
    // The end of the frame depends on its interval of 400 alone, not on the half cycles.
    EXPECT_TRUE(tickAt(400).transitionOver);
    EXPECT_EQ(state.currentFrame, 1);
}

TEST_F(Playback, ACounterWrapInTheMiddleOfATransition) {
    makeFrames({{600, 2, LINEAR}, {250, 1, LINEAR}, {100, 1, LINEAR}});
    // Elapsed times are unsigned differences, which stay right across the wrap: start + 150 is
    // stored as 50, and 50 - start gives 150 again.
    const std::uint32_t start = 0xFFFFFFFFu - 99;  // 100 ms before the wrap
    startAt(start, 0);
    struct Expected {
        std::uint32_t now;
        float factor;
        std::int32_t reversing;
    } ticks[] = {
        {start + 50, 0.25f, 0},
        {start + 150, 0.75f, 0},  // past the wrap
        {start + 200, 1.0f, 1},
        {start + 300, 0.5f, 1},
        {start + 400, 0.0f, 0},
        {start + 599, f32(199 / 200.0), 0},
    };
    for (const Expected& e : ticks) {
        const PlaybackStep step = tickAt(e.now);
        EXPECT_FALSE(step.transitionOver) << e.now;
        EXPECT_EQ(step.factor, e.factor) << e.now;
        EXPECT_EQ(clock.reversing, e.reversing) << e.now;
        // The duration is 600 + 250 = 850, again without the last frame.
        EXPECT_EQ(step.progress, f32((e.now - start) / 850.0)) << e.now;
    }
    EXPECT_TRUE(tickAt(start + 600).transitionOver);
    EXPECT_EQ(state.currentFrame, 1);
}

TEST_F(Playback, TheFirstPlayingTickAfterStartUp) {
    struct Case {
        std::int32_t currentFrame;
        std::uint32_t now;
        std::int32_t next;
        // A fresh clock has duration 0 and start tick 0, so the progress is 5000 / 0, infinite, or
        // at time 0 it is 0 / 0, which is NaN.
        bool nanProgress;
    } cases[] = {{0, 5000, 1, false}, {2, 5000, 0, false}, {1, 0, 2, true}};
    for (const Case& c : cases) {
        sequence.clear();
        makeFrames({{500, 1, LINEAR}, {300, 1, LINEAR}, {700, 1, LINEAR}});
        playbackClock = PlaybackClock{};
        // Set directly and not through startFrame, so that the frame is unprepared and the clock
        // still zero when the first tick comes. The zero interval then ends the transition on that
        // tick.
        state.currentFrame = c.currentFrame;
        ASSERT_FALSE(sequence.isPrepared(c.currentFrame));

        const PlaybackStep step = tickAt(c.now);
        EXPECT_TRUE(step.transitionOver);
        EXPECT_EQ(step.frame, c.currentFrame);
        EXPECT_EQ(step.factor, 1.0f);
        if (c.nanProgress) {
            EXPECT_TRUE(std::isnan(step.progress));
        } else {
            EXPECT_TRUE(std::isinf(step.progress));
        }
        // The frame drawn was prepared first: the pose is its transition's end.
        const Frame& end = sequence.frameAt(std::min(c.currentFrame + 1, 2));
        for (int k = TORSO; k < kLimbCount; ++k) {
            EXPECT_FLOAT_EQ(sequence.blendFrame.limbs[k].length, end.limbs[k].length) << kLimbNames[k];
            // The odd progress value must not reach the pose; the blend depends on the factor,
            // which is 1.
            EXPECT_TRUE(std::isfinite(sequence.blendFrame.limbs[k].position.x)) << kLimbNames[k];
        }
        EXPECT_EQ(state.currentFrame, c.next);
        EXPECT_EQ(clock.frameStartTick, c.now);
        // Only the case that jumps to frame 0 sets the animation start; the others leave it at 0.
        EXPECT_EQ(clock.animationStartTick, c.next == 0 ? c.now : 0u);
        EXPECT_EQ(clock.animationDuration, 800);
    }
}

TEST_F(Playback, StartFrameRestartsTheClock) {
    makeFrames({{600, 2, LINEAR}, {300, 3, LINEAR}});
    startAt(100, 0);
    // Half cycles last 600 / 3 = 200 ms. At 400 the first has run 300, so the direction turns
    // there, and at 450 the second has run 50.
    tickAt(400);
    tickAt(450);  // in the backward half cycle
    ASSERT_EQ(clock.reversing, 1);
    ASSERT_EQ(clock.halfCycleElapsed, 50u);
    ASSERT_NE(clock.blendFactor, 0.0f);
    const std::uint32_t frameElapsed = clock.frameElapsed;
    startAt(460, 1);
    EXPECT_EQ(state.currentFrame, 1);
    EXPECT_EQ(clock.blendFactor, 0.0f);
    EXPECT_EQ(clock.frameStartTick, 460u);
    EXPECT_EQ(clock.halfCycleStartTick, 460u);
    EXPECT_EQ(clock.animationStartTick, 100u);  // only frame 0 restarts the progress
    EXPECT_EQ(clock.halfCycleElapsed, 0u);
    EXPECT_EQ(clock.reversing, 0);
    // Unlike the half cycle values, this one is not cleared by startFrame and keeps the 350 ms of
    // the last tick.
    EXPECT_EQ(clock.frameElapsed, frameElapsed);
    EXPECT_EQ(clock.frameInterval, 300u);
    // Frequency 3 gives 2 * 3 - 1 = 5 half cycles, 60 ms each.
    EXPECT_EQ(clock.halfCycleLength, f32(300.0 / 5));
    EXPECT_TRUE(sequence.isPrepared(1));
}

TEST_F(Playback, HalfCycleDivisorNeverOverflows) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::int32_t frequency;
        std::int64_t divisor;
    } cases[] = {{1, 1}, {2, 3}, {0, -1}, {-1, -3}, {kMax, 4294967293LL}, {kMin, -4294967297LL}};
    for (const auto& c : cases) EXPECT_EQ(halfCycleDivisor(c.frequency), c.divisor) << c.frequency;

    makeFrames({{900, kMax, LINEAR}, {900, kMin, LINEAR}});
    startAt(0, 0);
    EXPECT_EQ(clock.halfCycleLength, f32(900.0 / 4294967293.0));
    startAt(0, 1);
    EXPECT_EQ(clock.halfCycleLength, f32(900.0 / -4294967297.0));
}

TEST_F(Playback, AnUnknownEasingPlaysAsLinear) {
    makeFrames({{400, 1, 9}, {400, 1, LINEAR}});
    startAt(0, 0);
    // 100 of 400 ms gives 0.25, the linear value; the stored easing stays 9, so playing does not
    // rewrite the document.
    EXPECT_EQ(tickAt(100).factor, 0.25f);
    EXPECT_EQ(sequence.easing(0), 9);
}

TEST_F(Playback, AnEditedPlayingFrameIsPreparedAgainAndKeepsItsClock) {
    makeFrames({{500, 1, LINEAR}, {300, 1, LINEAR}});
    startAt(100, 0);
    tickAt(200);
    // The edit marks frame 0 as unprepared; the next tick prepares it again before blending,
    // without calling startFrame.
    sequence.adjustLimb(0, ARMUPR, 0.3f, 0.0f, 0.0f, 0.0f, 1);
    ASSERT_FALSE(sequence.isPrepared(0));

    const PlaybackStep step = tickAt(300);
    EXPECT_TRUE(sequence.isPrepared(0));
    // 200 of 500 ms since the start at 100; a restarted clock would give a smaller factor.
    EXPECT_EQ(step.factor, 0.4f);
    EXPECT_EQ(clock.frameStartTick, 100u);
    const Quaternion& edited = sequence.frameAt(0).limbs[ARMUPR].orientation;
    const Quaternion& target = sequence.frameAt(1).limbs[ARMUPR].orientation;
    ASSERT_TRUE(edited.isSlerpActive());
    EXPECT_EQ(edited.target.w, target.w);
    EXPECT_EQ(edited.target.z, target.z);
    // Worked out afresh from the edited frame, so the drawn pose must contain the edit and not the
    // rotation prepared before it.
    Quaternion expected;
    edited.slerp(expected, 0.4f);
    EXPECT_TRUE(sameQuaternion(sequence.blendFrame.limbs[ARMUPR].orientation, expected));
}

TEST_F(Playback, AnEditOfTheFollowingFrameLeavesTheRunningTransition) {
    makeFrames({{500, 1, LINEAR}, {300, 1, LINEAR}});
    startAt(0, 0);
    tickAt(250);
    // Copies, not references, because the edit and the second tick work on the same objects.
    const Frame shown = sequence.blendFrame;
    const Frame prepared = sequence.frameAt(0);
    sequence.adjustLimb(1, TORSO, 0.5f, 0.2f, -0.1f, 0.4f, 1);
    // The same time again gives the same factor, so any difference in the drawn pose could come
    // only from the edit. Frame 0 keeps the target it was prepared with.
    tickAt(250);
    EXPECT_TRUE(sameFrame(sequence.frameAt(0), prepared));
    EXPECT_TRUE(sameFrame(sequence.blendFrame, shown));
}

}  // namespace
