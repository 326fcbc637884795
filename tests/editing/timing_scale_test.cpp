// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Timing's arithmetic: intervals scaled to a sum keep their shares,
// add up exactly, and a sum that INTERVAL cannot hold is refused.

#include "editing/timing_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Feeds scaleIntervals a table of intervals and sums, then a longer list whose shares are compared
// with exact proportions. A scaled result has to match the listed values and add up to the sum; a
// refused one has to leave the output vector as it was.
struct ScaleCase {
    const char* name;
    std::vector<std::int32_t> intervals;
    std::int64_t total;
    int result;
    std::vector<std::int32_t> scaled;   // for kTimingScaled
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

// Shares are rounded down and the spare milliseconds go to the largest remainders. {100, 200, 700}
// to 999 gives 99.9, 199.8 and 699.3; the whole parts make 997, so the first two get one more
// each. Equal remainders favour the earlier place, as in {34, 33, 33}. The limit of 10000 holds
// for each share: 9000 of 11000 scaled to 13000 would be about 10636.
const ScaleCase kCases[] = {
    {"DoublingIsExact", {100, 200, 300}, 1200, kTimingScaled, {200, 400, 600}},
    {"ThirdsGiveTheSpareMillisecondToTheLargestRemainder", {1, 1, 1}, 100, kTimingScaled, {34, 33, 33}},
    {"RemaindersDecideNotPlaces", {100, 200, 700}, 999, kTimingScaled, {100, 200, 699}},
    {"TwoSpareMillisecondsGoToTheTwoLargestRemainders", {333, 333, 334}, 500, kTimingScaled, {167, 166, 167}},
    {"ShrinkingToZero", {500, 250}, 0, kTimingScaled, {0, 0}},
    {"ZeroIntervalsStayZeroBesideOthers", {0, 400, 0, 100}, 1000, kTimingScaled, {0, 800, 0, 200}},
    {"AllZeroShareTheSumEqually", {0, 0, 0}, 1000, kTimingScaled, {334, 333, 333}},
    {"BelowZeroCountsAsZero", {-50, 100}, 300, kTimingScaled, {0, 300}},
    {"OneFrameTakesTheWholeSum", {640}, 10000, kTimingScaled, {10000}},
    {"TheLongestIntervalIsAllowed", {5000, 5000}, 20000, kTimingScaled, {10000, 10000}},
    {"OneMillisecondPastTheLongestIsRefused", {5000, 5000}, 20001, kTimingBeyondRange, {}},
    {"AShareBeyondTheLongestIsRefusedThoughTheSumWouldFit", {9000, 1000, 1000}, 13000, kTimingBeyondRange, {}},
    {"AHugeSumIsRefusedWithoutOverflow", {2147483647, 1}, 9223372036854775807LL, kTimingBeyondRange, {}},
    {"ANegativeSumIsRefused", {100, 100}, -1, kTimingNegativeTotal, {}},
    {"LargeIntervalsFromAFileScaleWithoutOverflow", {2147483647, 2147483647}, 20000, kTimingScaled, {10000, 10000}},
};

class TimingScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimingScaleTest, ScalesToTheExactSumOrRefuses) {
    const ScaleCase& c = GetParam();
    // A value that no case expects, so a refusal that clears or partly fills the vector shows up.
    const std::vector<std::int32_t> untouched{-7};
    std::vector<std::int32_t> scaled = untouched;
    EXPECT_EQ(scaleIntervals(c.intervals, c.total, &scaled), c.result);
    if (c.result != kTimingScaled) {
        EXPECT_EQ(scaled, untouched);
        return;
    }
    EXPECT_EQ(scaled, c.scaled);
    // The start value's type makes the addition 64 bits wide, like c.total.
    EXPECT_EQ(std::accumulate(scaled.begin(), scaled.end(), std::int64_t(0)), c.total);
}

INSTANTIATE_TEST_SUITE_P(Sums, TimingScaleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// Each share is within one millisecond of its exact value, on sums that
// leave remainders everywhere.
TEST(TimingScale, EveryShareIsWithinOneMillisecondOfItsExactValue) {
    // These add up to 6293, which is also one of the sums below and so asks for the same intervals
    // back. At 14000 the largest share is about 9613, still within the limit.
    const std::vector<std::int32_t> intervals{7, 130, 999, 1, 4321, 58, 0, 777};
    const double sum = std::accumulate(intervals.begin(), intervals.end(), 0.0);
    for (std::int64_t total : {1, 17, 1001, 6293, 12345, 14000}) {
        SCOPED_TRACE(total);
        std::vector<std::int32_t> scaled;
        ASSERT_EQ(scaleIntervals(intervals, total, &scaled), kTimingScaled);
        EXPECT_EQ(std::accumulate(scaled.begin(), scaled.end(), std::int64_t(0)), total);
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            const double exact = double(total) * intervals[i] / sum;
            // Rounding down or up by the spare millisecond stays strictly less than 1 away; a
            // share that got two would fail.
            EXPECT_LT(std::abs(scaled[i] - exact), 1.0) << i;
        }
    }
}

}  // namespace
