// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/parallel_ranges.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Runs forEachRange over a table of item counts and grains, and checks that each item is worked
// once and that as many threads take part as rangeThreadCount foretells. The workers share one
// Visits: the item counters are atomic, while the set of thread ids changes only under the mutex.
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
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    const struct Case {
        std::size_t count;
        std::size_t grain;
    } cases[] = {
        {0, 10}, {1, 10}, {19, 10}, {20, 10}, {21, 10}, {1000, 10}, {1001, 7}, {9, 1}, {5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " items, grain " << c.grain);
        Visits visits;
        // The trailing () starts the counters at zero, and the one element more leaves an array to
        // point to when count is 0.
        visits.counts.reset(new std::atomic<int>[c.count + 1]());
        forEachRange(c.count, c.grain, visit, &visits);
        for (std::size_t k = 0; k < c.count; ++k) ASSERT_EQ(visits.counts[k].load(), 1) << "item " << k;

        const int expected = rangeThreadCount(c.count, c.grain);
        EXPECT_GE(expected, 1);
        EXPECT_LE(expected, kMaxRangeThreads);
        EXPECT_LE(expected, processors > 1 ? processors : 1);
        // Less than two full grains stays on one thread: 19 items at grain 10 must, 20 may be
        // split.
        if (c.grain > 0 && c.count < 2 * c.grain) {
            EXPECT_EQ(expected, 1);
        }
        // With no items the expected count is still at least 1, so it is not compared with the
        // threads seen.
        if (c.count > 0) {
            EXPECT_EQ(int(visits.threads.size()), expected);
        }
        if (c.count >= 2 * c.grain * kMaxRangeThreads && processors > 1) {
            EXPECT_GT(expected, 1);
        }
    }
}
