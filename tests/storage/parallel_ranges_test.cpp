// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/parallel_ranges.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Checks that forEachRange hands every index to its callback exactly once, on as many threads as
// rangeThreadCount announces. All calls share one Visits: each counts the indices of its half-open
// range in atomics, then adds its thread id to a set under the lock. The test reads both without
// the lock once forEachRange has returned, so all calls must have ended by then.
struct Visits {
    std::unique_ptr<std::atomic<int>[]> counts;
    std::mutex lock;
    std::set<std::thread::id> threads;
};

void visit(void* context, std::size_t begin, std::size_t end) {
    Visits& visits = *static_cast<Visits*>(context);
    for (std::size_t k = begin; k < end; ++k) ++visits.counts[k];
    std::lock_guard<std::mutex> hold(visits.lock);
    visits.threads.insert(std::this_thread::get_id());
}

}  // namespace

TEST(ParallelRanges, EveryItemIsWorkedExactlyOnceOnAsManyThreadsAsTheWorkAllows) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(::sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    // Counts the processors this process may run on, which can be fewer than the machine has.
    const int processors = CPU_COUNT(&allowed);
    const struct Case {
        std::size_t count;
        std::size_t grain;
        int maxThreads;
    } cases[] = {
        {0, 10, 8},   {1, 10, 8},   {19, 10, 8}, {20, 10, 8}, {21, 10, 8}, {1000, 10, 8},
        {1001, 7, 3}, {1000, 10, 1}, {9, 1, 8},  {5, 0, 8},   {1000, 1, 0}, {1000, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " items, grain " << c.grain << ", " << c.maxThreads
                                          << " threads at most");
        Visits visits;
        // The closing parentheses zero the counters; without them they could start with any value.
        visits.counts.reset(new std::atomic<int>[c.count + 1]());
        forEachRange(c.count, c.grain, c.maxThreads, visit, &visits);
        for (std::size_t k = 0; k < c.count; ++k) ASSERT_EQ(visits.counts[k].load(), 1) << "item " << k;

        const int expected = rangeThreadCount(c.count, c.grain, c.maxThreads);
        EXPECT_GE(expected, 1);
        // A limit of 0 threads still means one, hence the outer max.
        EXPECT_LE(expected, std::max(1, std::min({c.maxThreads, kMaxRangeThreads, processors})));
        // With a grain of 10, 19 items do not fill two grains and stay on one thread; 20 are the
        // first that could be split.
        if (c.grain > 0 && c.count < 2 * c.grain) {
            EXPECT_EQ(expected, 1);
        }
        // Without items the callback need not run, so there may be no thread to count.
        if (c.count > 0) {
            EXPECT_EQ(int(visits.threads.size()), expected);
        }
        if (c.count >= 2 * c.grain * kMaxRangeThreads && c.maxThreads > 1 && processors > 1) {
            EXPECT_GT(expected, 1);
        }
    }
}
