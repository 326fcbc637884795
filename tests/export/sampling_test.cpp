// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sampling.h"

#include "anim/easing.h"
#include "editing/playback_clock.h"
#include "pose/frame_compare.h"
#include "reasons/reason.h"
#include "support/float_rounding.h"
#include "support/german_locale.h"
#include "support/scripted_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks AnimationSampler, which turns a sequence and a sampling rate into a count of samples,
// their times and their poses. Sequences are built by animationOf from short lists of frame
// settings; plan comes first, and timeOf, momentAt and poseAt are then asked about the planned
// samples. One group plays the same sequence through the playback clock, millisecond by
// millisecond, and requires the same poses, while the others check exact times, odd settings,
// limits and the wording of lengths. The easing table, playbackClock and scriptedNow are shared
// between tests, so a test that checks blend factors fills the table first.
struct FrameSetting {
    std::int32_t interval;
    // A frequency f splits the interval into 2f - 1 half cycles, an odd number, so the motion ends
    // at the next pose. An interval of 900 with frequency 2 has three half cycles of 300 ms.
    std::int32_t frequency;
    std::uint8_t easing;
};

FrameSequence animationOf(const std::vector<FrameSetting>& settings) {
    FrameSequence sequence;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // Each frame gets a pose of its own, numbered from 1, so that blending from the wrong
        // frame shows up in the joints.
        Frame frame = distinctPose(float(i + 1));
        frame.interval = settings[i].interval;
        frame.frequency = settings[i].frequency;
        frame.easing = settings[i].easing;
        sequence.append(frame);
    }
    // The limb hierarchy is built once all frames have been appended, before the sequence is
    // handed out for blending.
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

::testing::AssertionResult sameJoints(const Frame& a, const Frame& b, double tolerance) {
    for (int i = 0; i < kLimbCount; ++i) {
        const Vec3& p = a.limbs[i].position;
        const Vec3& q = b.limbs[i].position;
        // A tolerance of 0 goes through sameVec instead of a difference. In the other branch a NaN
        // coordinate fails the check, since a comparison with NaN is false.
        const bool same = tolerance == 0.0 ? sameVec(p, q)
                                           : std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance &&
                                                 std::fabs(p.z - q.z) <= tolerance;
        if (!same) {
            return ::testing::AssertionFailure() << kLimbNames[i] << " at (" << p.x << ", " << p.y << ", " << p.z
                                                 << ") instead of (" << q.x << ", " << q.y << ", " << q.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

struct ClockCase {
    const char* name;
    std::vector<FrameSetting> frames;
    std::int32_t rate;            // 1000 / rate whole milliseconds, so the clock's ticks meet the samples
    // The loop's length divided by the spacing, rounded up, because the sample at time 0 counts
    // and one at the loop's end does not.
    std::int64_t expectedCount;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

// The playback clock driven by a scripted counter that ticks every
// millisecond: with half cycles of whole milliseconds, no tick is late.
class SamplingFollowsPlayback : public ::testing::TestWithParam<ClockCase> {
protected:
    void SetUp() override {
        fillEasingTable();
        // playbackClock is global, so it is reset before and after each test and no timing carries
        // over from one case to the next.
        playbackClock = PlaybackClock{};
    }
    void TearDown() override { playbackClock = PlaybackClock{}; }

    const ScriptedClock scripted;
};

TEST_P(SamplingFollowsPlayback, EverySampleIsThePosePlaybackShows) {
    const ClockCase& c = GetParam();
    Scene scene = Scene::ofSequence(animationOf(c.frames));
    FrameSequence& sequence = scene.posesToEdit(0);
    AnimationSampler sampler;
    Outcome status;
    ASSERT_EQ(sampler.plan(sequence, SamplingOptions{c.rate, 0.0}, &status), c.expectedCount)
        << describe(status);

    EditorState state;
    state.reset(&scene);
    // The scripted time is 0 when frame 0 starts, which gives playback and the sample times the
    // same origin.
    scriptedNow = 0;
    startFrame(state, 0);
    const std::uint32_t spacing = std::uint32_t(1000 / c.rate);
    // The loops of these cases last whole milliseconds, so the conversion drops nothing.
    const std::uint32_t loopEnd = std::uint32_t(sampler.loopMilliseconds());
    std::int64_t compared = 0;
    for (std::uint32_t now = 0; now < loopEnd; ++now) {
        scriptedNow = now;
        const PlaybackStep step = stepPlayback(state);
        // Playback's pose is worked out on the sequence itself, from the frame and factor the
        // clock gave, and then solved into joints. This happens at every tick, as in real
        // playback, though only some ticks are compared.
        sequence.blend(step.frame, step.factor);
        const Frame& shown = sequence.solveBlendFrame();
        // At 25 per second the spacing is 40 ms, so a loop of 1500 ms is compared at 0, 40 and so
        // on up to 1480, which is 38 samples.
        if (now % spacing == 0) {
            const std::int64_t k = now / spacing;
            const SampleMoment moment = sampler.momentAt(sampler.timeOf(k));
            const Frame& sampled = sampler.poseAt(k);
            // In ThreeFramesLastHolds, sample 20 falls at 800 ms, exactly where frame 1 ends. The
            // clock still reports frame 1 there, while the sampler already gives frame 2.
            if (step.transitionOver) {
                // The clock shows the ended transition's last pose; the
                // sample, the next one's first: the same pose but for rounding.
                EXPECT_EQ(moment.frame, step.frame + 1) << "at " << now;
                EXPECT_EQ(moment.factor, easingFor(sequence.easing(moment.frame))(0.0f, 1.0f, 0.0f)) << "at " << now;
                EXPECT_TRUE(sameJoints(sampled, shown, 1e-5)) << "at " << now;
            } else {
                EXPECT_EQ(moment.frame, step.frame) << "at " << now;
                EXPECT_EQ(moment.factor, step.factor) << "at " << now;
                EXPECT_TRUE(sameJoints(sampled, shown, 0.0)) << "at " << now;
            }
            ++compared;
        }
        // The transition is finished only after the comparison, because until then the tick still
        // shows the old frame. Finishing it earlier would move playback on before its last pose
        // was checked.
        if (step.transitionOver) finishTransition(state);
    }
    EXPECT_EQ(compared, c.expectedCount);
    // The loop ends where playback jumps back to frame 0.
    EXPECT_EQ(state.currentFrame, sequence.count() - 1);
    // The loop above stopped one millisecond short of the end. This last tick must complete the
    // last frame and wrap playback to frame 0, which shows that loopMilliseconds agrees with the
    // clock.
    scriptedNow = loopEnd;
    EXPECT_TRUE(stepPlayback(state).transitionOver);
    finishTransition(state);
    EXPECT_EQ(state.currentFrame, 0);
}

// The half cycles here are whole milliseconds, as the clock needs: 250 ms at frequency 3 gives
// five of 50 ms, and 750 ms at frequency 2 gives three of 250 ms. A new case has to keep to this.
INSTANTIATE_TEST_SUITE_P(
    Animations, SamplingFollowsPlayback,
    ::testing::Values(
        ClockCase{"ThreeFramesLastHolds", {{500, 1, LINEAR}, {300, 1, LINEAR}, {700, 1, LINEAR}}, 25, 38},
        ClockCase{"HalfCyclesBothEasings", {{900, 2, SINUS}, {600, 3, LINEAR}, {400, 1, SINUS}}, 50, 95},
        ClockCase{"OneFrameHoldsItsPose", {{1000, 1, SINUS}}, 10, 10},
        ClockCase{"OneSamplePerSecond", {{1500, 1, LINEAR}, {250, 1, SINUS}}, 1, 2},
        ClockCase{"ManyTurnsAtFortyPerSecond", {{250, 3, SINUS}, {750, 2, LINEAR}, {125, 1, LINEAR}}, 40, 45}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(Sampling, SamplesLieAtExactFractionsOfASecond) {
    fillEasingTable();
    const FrameSequence sequence = animationOf({{1000, 1, LINEAR}, {500, 1, LINEAR}});
    AnimationSampler sampler;
    Outcome status;
    ASSERT_EQ(sampler.plan(sequence, SamplingOptions{30, 0.0}, &status), 45);
    // 1/30 s is 33.33 ms, not 33: the factor is the exact fraction.
    for (const std::int64_t k : {1, 2, 7, 29}) {
        // The comparison is exact, so the expected value is computed as a double, multiplying
        // before dividing. Rounding the spacing first and then multiplying could differ in the
        // last bit.
        EXPECT_EQ(sampler.timeOf(k), double(k) * 1000.0 / 30.0);
        const SampleMoment moment = sampler.momentAt(sampler.timeOf(k));
        EXPECT_EQ(moment.frame, 0) << k;
        EXPECT_EQ(moment.factor, f32(double(k) * 1000.0 / 30.0 / 1000.0)) << k;
    }
    // Sample 30 falls at exactly 1000 ms and belongs to the frame that starts there: a frame
    // includes its start but not its end.
    EXPECT_EQ(sampler.momentAt(sampler.timeOf(30)).frame, 1);
}

TEST(Sampling, HalfCyclesTurnAtExactThirdsOfTheInterval) {
    fillEasingTable();
    const FrameSequence sequence = animationOf({{1000, 2, LINEAR}});
    AnimationSampler sampler;
    Outcome status;
    ASSERT_EQ(sampler.plan(sequence, SamplingOptions{6, 0.0}, &status), 6);
    // A half cycle is 333.33 ms: samples 2 and 4 fall on the turns, where a
    // whole-millisecond clock would still be in the half cycle before.
    const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f};
    for (std::int64_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(sampler.momentAt(sampler.timeOf(k)).factor, expected[k], 1e-6) << k;
    }
    // The turns must be hit exactly, which the tolerance above would not show. Samples 2 and 4 are
    // a third and two thirds of the interval, where the factor is at its extremes.
    EXPECT_EQ(sampler.momentAt(sampler.timeOf(2)).factor, 1.0f);
    EXPECT_EQ(sampler.momentAt(sampler.timeOf(4)).factor, 0.0f);
}

TEST(Sampling, AFrequencyBelowOneIsSampledAsOne) {
    fillEasingTable();
    const FrameSequence once = animationOf({{700, 1, SINUS}, {300, 1, LINEAR}});
    // The smallest 32-bit value is among the cases because working out 2f - 1 from it in 32 bits
    // would overflow, so the frequency has to be raised to 1 before that arithmetic.
    for (const std::int32_t frequency : {0, -3, std::numeric_limits<std::int32_t>::min()}) {
        const FrameSequence below = animationOf({{700, frequency, SINUS}, {300, 1, LINEAR}});
        AnimationSampler expected, actual;
        Outcome status;
        ASSERT_EQ(expected.plan(once, SamplingOptions{60, 0.0}, &status), 60);
        ASSERT_EQ(actual.plan(below, SamplingOptions{60, 0.0}, &status), 60);
        for (std::int64_t k = 0; k < 60; ++k) {
            EXPECT_EQ(actual.momentAt(actual.timeOf(k)).factor, expected.momentAt(expected.timeOf(k)).factor)
                << "frequency " << frequency << ", sample " << k;
        }
    }
}

// The 1000 ms loop has 50 ms spacings: samples 0 to 9 fall in frame 1, and sample 10, at 500 ms,
// goes straight to frame 4. Frames without length are passed over at the start as well as in the
// middle.
TEST(Sampling, FramesOfNoIntervalAreNeverSampled) {
    const FrameSequence sequence = animationOf({{0, 1, LINEAR}, {500, 1, LINEAR}, {0, 1, LINEAR}, {0, 1, LINEAR},
                                                {500, 1, LINEAR}});
    AnimationSampler sampler;
    Outcome status;
    ASSERT_EQ(sampler.plan(sequence, SamplingOptions{20, 0.0}, &status), 20);
    for (std::int64_t k = 0; k < 20; ++k) {
        EXPECT_EQ(sampler.momentAt(sampler.timeOf(k)).frame, k < 10 ? 1 : 4) << k;
    }
    // Out of order too, where the lookup cannot go on from the last frame.
    EXPECT_EQ(sampler.momentAt(sampler.timeOf(3)).frame, 1);
    EXPECT_EQ(sampler.momentAt(sampler.timeOf(19)).frame, 4);
}

TEST(Sampling, LeavesTheDocumentAsItWas) {
    FrameSequence sequence = animationOf({{400, 2, SINUS}, {400, 1, LINEAR}});
    // The sequence is left halfway through a blend on purpose, so that any use of its own blend
    // state by the sampler would change something the checks below can see.
    sequence.prepareBlend(1);
    sequence.blend(1, 0.25f);
    // These are copies, not references, so they keep the state from before the sampling.
    const Frame blendBefore = sequence.blendFrame;
    const Frame firstBefore = sequence.frameAt(0);
    AnimationSampler sampler;
    Outcome status;
    const std::int64_t count = sampler.plan(sequence, SamplingOptions{30, 0.0}, &status);
    for (std::int64_t k = 0; k < count; ++k) sampler.poseAt(k);
    EXPECT_TRUE(sameFrame(sequence.blendFrame, blendBefore));
    EXPECT_TRUE(sameFrame(sequence.frameAt(0), firstBefore));
    // The preparation for frame 1 must survive too, even though sampling passes through both
    // frames.
    EXPECT_TRUE(sequence.isPrepared(1));
}

// One plan and its expected result. Accepted plans have the code kOk and an empty reasonPart,
// which find locates in any string, so for them the count and code do the checking.
struct LimitCase {
    const char* name;
    std::vector<FrameSetting> frames;
    SamplingOptions options;
    std::int64_t count;         // -1: refused
    int code;
    const char* reasonPart;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class SamplingLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SamplingLimits, CountOrReason) {
    const LimitCase& c = GetParam();
    AnimationSampler sampler;
    Outcome status;
    // The sequence is a temporary that is gone after this statement, so only the count and the
    // status are used here, and no pose is asked for.
    EXPECT_EQ(sampler.plan(animationOf(c.frames), c.options, &status), c.count) << describe(status);
    EXPECT_EQ(status.code, c.code);
    EXPECT_NE(describe(status).find(c.reasonPart), std::string::npos) << describe(status);
}

// The longest length that may be planned, in milliseconds, is itself accepted: at 1 per second it
// gives 1200 samples, while one millisecond more is refused.
constexpr std::int32_t kTwentyMinutes = 20 * 60 * 1000;

// An interval of -1 counts as 4294967295 ms, its unsigned reading, which is the 49 days in the
// message. The length check applies after the duration limit, so the same loop cut to 2.5 s passes
// with 75 samples. A limit of 0 means the whole loop, and a count is rounded up: 1001 ms at 30 per
// second is 30.03 spacings, hence 31.
INSTANTIATE_TEST_SUITE_P(
    Plans, SamplingLimits,
    ::testing::Values(
        LimitCase{"NoFrames", {}, {30, 0.0}, -1, kExportNoFrames, "no frame"},
        LimitCase{"NoLength", {{0, 1, LINEAR}, {0, 1, LINEAR}}, {30, 0.0}, -1, kExportEmptyLoop, "lasts no time"},
        LimitCase{"RateZero", {{500, 1, LINEAR}}, {0, 0.0}, -1, kExportRateOutOfRange, "1 to 120"},
        LimitCase{"RateAbove120", {{500, 1, LINEAR}}, {121, 0.0}, -1, kExportRateOutOfRange, "not 121"},
        LimitCase{"NegativeLimit", {{500, 1, LINEAR}}, {30, -1.0}, -1, kExportNegativeDuration, "duration"},
        LimitCase{"EndlessLimit", {{500, 1, LINEAR}}, {30, HUGE_VAL}, -1, kExportNegativeDuration, "duration"},
        LimitCase{"Rate120", {{500, 1, LINEAR}}, {120, 0.0}, 60, kOk, ""},
        LimitCase{"PartOfALastSpacing", {{1001, 1, LINEAR}}, {30, 0.0}, 31, kOk, ""},
        LimitCase{"TwentyMinutesPass", {{kTwentyMinutes - 500, 1, LINEAR}, {500, 1, LINEAR}}, {1, 0.0}, 1200,
                  kOk, ""},
        LimitCase{"OneMillisecondMore", {{kTwentyMinutes, 1, LINEAR}, {1, 1, LINEAR}}, {1, 0.0}, -1,
                  kExportLoopTooLong, "lasts 20 min 0.001 s"},
        LimitCase{"NegativeIntervalIsDays", {{-1, 1, LINEAR}}, {30, 0.0}, -1, kExportLoopTooLong,
                  "lasts 49 days 17 h 2 min 47.295 s"},
        LimitCase{"LimitedLongLoop", {{-1, 1, LINEAR}}, {30, 2.5}, 75, kOk, ""},
        LimitCase{"LimitBeyondTheLoop", {{1000, 1, LINEAR}}, {10, 60.0}, 10, kOk, ""},
        LimitCase{"LimitBelowOneSpacing", {{1000, 1, LINEAR}}, {10, 0.01}, 1, kOk, ""}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// A length is read by a person: in the person's locale, whole seconds
// without a decimal separator.
TEST(Sampling, LengthsAreToldInTheLocaleOfTheirReader) {
    // Units start at the largest one needed, and the smaller ones are then written even when zero,
    // as in "21 min 0 s". Seconds are rounded to whole milliseconds, so 0.25 ms reads as "0 s".
    const std::pair<double, const char*> cases[] = {
        {1500.0, "1,5 s"}, {21 * 60000.0, "21 min 0 s"}, {60000.0 + 10000.0, "1 min 10 s"}, {0.25, "0 s"},
        {3 * 86400000.0 + 2005.0, "3 days 0 h 0 min 2,005 s"},
    };
    // The German locale has to stay within this test, since the messages expected by
    // SamplingLimits use a decimal point, as in "0.001 s".
    GermanLocaleScope locale;
    ASSERT_TRUE(locale.writesDecimalComma()) << "no German locale, and localedef could not make one";
    for (const auto& [milliseconds, told] : cases) EXPECT_EQ(describeLength(milliseconds), told) << milliseconds;
}

}  // namespace
