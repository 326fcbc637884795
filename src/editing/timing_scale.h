// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// INTERVAL's range, in its units (whole milliseconds).
constexpr std::int32_t kShortestInterval = 0;
constexpr std::int32_t kLongestInterval = 10000;

enum TimingScaleResult : int {
    kTimingScaled = 0,
    kTimingNegativeTotal,   // a sum below zero was asked for
    kTimingBeyondRange,     // a frame's share would be longer than kLongestInterval
};

// `intervals` scaled so that they sum to `total`: each keeps its share of
// their sum, rounded to whole milliseconds by the largest remainder (of equal
// remainders the earlier frame's first), so the sum is exact. An interval
// below zero counts as zero; when all count as zero the total is shared
// equally. Refused (*scaled unchanged) when a share would leave INTERVAL's
// range.
int scaleIntervals(const std::vector<std::int32_t>& intervals, std::int64_t total, std::vector<std::int32_t>* scaled);
