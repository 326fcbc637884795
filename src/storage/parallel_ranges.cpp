// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/parallel_ranges.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <sched.h>

namespace {

// The processors this process may run on (taskset and cgroup cpusets allow
// fewer than the machine has).
std::size_t usableProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return 1;
    return std::size_t(std::max(1, CPU_COUNT(&allowed)));
}

// Items per range when `count` items are shared out.
std::size_t rangeLength(std::size_t count, std::size_t grain, int maxThreads) {
    const std::size_t byWork = grain == 0 ? count : count / grain;
    const std::size_t byCaller = std::size_t(std::clamp(maxThreads, 1, kMaxRangeThreads));
    const std::size_t threads = std::max<std::size_t>(1, std::min({byWork, usableProcessors(), byCaller}));
    return (count + threads - 1) / threads;
}

}  // namespace

int rangeThreadCount(std::size_t count, std::size_t grain, int maxThreads) {
    if (count == 0) return 1;
    const std::size_t length = rangeLength(count, grain, maxThreads);
    return int((count + length - 1) / length);
}

void forEachRange(std::size_t count, std::size_t grain, int maxThreads, RangeWork work, void* context) {
    if (count == 0) return;
    const std::size_t length = rangeLength(count, grain, maxThreads);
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
        if (helpers[t].joinable()) helpers[t].join();
    }
}
