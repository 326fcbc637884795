// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Work on the items [begin, end) of a long run of independent items; gets the
// `context` given to forEachRange.
using RangeWork = void (*)(void* context, std::size_t begin, std::size_t end);

constexpr int kMaxRangeThreads = 8;

// Calls `work` on ranges that together cover [0, count) once, without
// overlap, and returns when all are done. When there are at least two
// `grain`s of items and this process may run on more than one processor, the
// ranges run at once on up to `maxThreads` (at most kMaxRangeThreads)
// threads, the calling one among them; otherwise, and for each range no
// thread can be started for, on the calling thread. A long document's load is
// such work: a million frames to map in, to read and check, and to turn into
// orientations, each frame on its own.
void forEachRange(std::size_t count, std::size_t grain, int maxThreads, RangeWork work, void* context);

// How many threads forEachRange would use.
int rangeThreadCount(std::size_t count, std::size_t grain, int maxThreads);
