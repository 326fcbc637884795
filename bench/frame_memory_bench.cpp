// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of the document: bytes per stored frame in a 100 000-frame sequence,
// measured through a counting global allocator. Goal: no heap allocation per
// limb (a frame lives inside the sequence's one array).

#include "anim/frame_sequence.h"
#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>



namespace {

constexpr int kFrames = 100000;

void BM_SequenceOf100000Frames(benchmark::State& state) {
    double heapBytesPerFrame = 0;
    double allocationsPerFrame = 0;
    for (auto _ : state) {
        const std::int64_t bytesBefore = counting_allocator::liveBytes;
        const std::uint64_t countBefore = counting_allocator::allocations;
        FrameSequence sequence;
        Frame first;
        first.interval = 500;
        first.frequency = 1;
        sequence.append(first);
        sequence.rebuildHierarchy(kLimbParents);
        while (sequence.count() < kFrames) sequence.appendCopyOfLast();
        benchmark::DoNotOptimize(sequence.allFrames().data());
        heapBytesPerFrame = double(counting_allocator::liveBytes - bytesBefore) / kFrames;
        allocationsPerFrame = double(counting_allocator::allocations - countBefore) / kFrames;
    }
    state.counters["sizeof_Frame"] = sizeof(Frame);
    state.counters["sizeof_Limb"] = sizeof(Limb);
    state.counters["heap_bytes_per_frame"] = heapBytesPerFrame;
    state.counters["allocations_per_frame"] = allocationsPerFrame;
}
BENCHMARK(BM_SequenceOf100000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
