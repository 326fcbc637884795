// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/timing_scale.h"

#include <algorithm>
#include <numeric>

namespace {

// A total times an interval, exactly.
__extension__ typedef __int128 Wide;

}  // namespace

// Works in whole numbers throughout: each share is rounded down, then the missing milliseconds go
// one each to the largest remainders. For {1, 1, 1} and a total of 100, the shares are 33 with
// remainder 1, and the one left over makes 34, 33, 33.
int scaleIntervals(const std::vector<std::int32_t>& intervals, std::int64_t total, std::vector<std::int32_t>* scaled) {
    if (total < 0) return kTimingNegativeTotal;
    const std::size_t n = intervals.size();
    if (n == 0) return total == 0 ? kTimingScaled : kTimingBeyondRange;
    // Beyond n times the longest, some share must be longer; checked first,
    // so that the products below stay within 128 bits.
    if (total > std::int64_t(n) * kLongestInterval) return kTimingBeyondRange;
    std::vector<Wide> weights(n);
    Wide sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        weights[i] = intervals[i] > 0 ? intervals[i] : 0;
        sum += weights[i];
    }
    // Equal weights also keep the sum from being zero in the divisions below.
    if (sum == 0) {
        std::fill(weights.begin(), weights.end(), 1);
        sum = Wide(n);
    }
    std::vector<std::int64_t> result(n);
    std::vector<Wide> remainders(n);
    std::int64_t given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Wide exact = Wide(total) * weights[i];
        result[i] = static_cast<std::int64_t>(exact / sum);
        remainders[i] = exact % sum;
        given += result[i];
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Stability keeps equal remainders in frame order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    // Each remainder is below sum, so fewer than n milliseconds are missing and no index runs past
    // order.
    for (std::int64_t k = 0; k < total - given; ++k) ++result[order[std::size_t(k)]];
    for (std::size_t i = 0; i < n; ++i) {
        // The early check bounds only the average: {0, 1} with a total of 15000 passes it but
        // fails here.
        if (result[i] > kLongestInterval) return kTimingBeyondRange;
    }
    scaled->assign(result.begin(), result.end());
    return kTimingScaled;
}
