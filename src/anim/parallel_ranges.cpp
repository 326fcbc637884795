// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/parallel_ranges.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

// Items per range when `count` items are shared out.
std::size_t rangeLength(std::size_t count, std::size_t grain) {
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    // A grain of 0 cannot divide, so it puts no limit beyond one thread for each item.
    const std::size_t byWork = grain == 0 ? count : count / grain;
    const std::size_t byMachine = processors > 1 ? std::size_t(processors) : 1;
    // The outer max covers a count below the grain, where byWork is 0 and the division below would
    // fail.
    const std::size_t threads = std::max<std::size_t>(1, std::min({byWork, byMachine, std::size_t(kMaxRangeThreads)}));
    // Rounded up so that no item is left over: 10 items on 4 threads give a length of 3 and ranges
    // of 3, 3, 3 and 1.
    return (count + threads - 1) / threads;
}

}  // namespace

int rangeThreadCount(std::size_t count, std::size_t grain) {
    if (count == 0) return 1;
    const std::size_t length = rangeLength(count, grain);
    // Rounding the length up can leave fewer ranges than threads: 6 items on 4 threads have length
    // 2, so 3 ranges.
    return int((count + length - 1) / length);
}

void forEachRange(std::size_t count, std::size_t grain, RangeWork work, void* context) {
    if (count == 0) return;
    const std::size_t length = rangeLength(count, grain);
    const std::size_t threads = (count + length - 1) / length;
    std::thread helpers[kMaxRangeThreads];
    for (std::size_t t = 1; t < threads; ++t) {
        const std::size_t begin = t * length;
        const std::size_t end = std::min(count, begin + length);
        // A thread the system will not give is no reason to fail the work.
        try {
            helpers[t] = std::thread(work, context, begin, end);
        } catch (const std::system_error&) {
            work(context, begin, end);
        }
    }
    work(context, 0, length);
    for (std::size_t t = 1; t < threads; ++t) {
        // A range that ran in the catch left its helper empty, and joining that would throw.
        if (helpers[t].joinable()) helpers[t].join();
    }
}
