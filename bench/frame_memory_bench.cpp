// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of the document: bytes per stored frame in a 100 000-frame sequence.
// The frame list's storage, and through a counting global allocator the heap
// it takes besides (a long list's storage is a large block from the system,
// which that allocator does not see). Goal: no heap allocation per limb (a
// frame lives inside the sequence's one array).

#include "anim/frame_sequence.h"
#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrames = 100000;

void BM_SequenceOf100000Frames(benchmark::State& state) {
    double heapBytesPerFrame = 0;
    double storageBytesPerFrame = 0;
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
        const std::size_t storage = sequence.allFrames().capacity() * sizeof(Frame);
        const std::int64_t heap = counting_allocator::liveBytes - bytesBefore;
        heapBytesPerFrame = double(storage >= kLargeBlockBytes ? heap : heap - std::int64_t(storage)) / kFrames;
        storageBytesPerFrame = double(storage) / kFrames;
        allocationsPerFrame = double(counting_allocator::allocations - countBefore) / kFrames;
    }
    state.counters["sizeof_Frame"] = sizeof(Frame);
    state.counters["sizeof_Limb"] = sizeof(Limb);
    state.counters["storage_bytes_per_frame"] = storageBytesPerFrame;
    state.counters["other_heap_bytes_per_frame"] = heapBytesPerFrame;
    state.counters["allocations_per_frame"] = allocationsPerFrame;
}
BENCHMARK(BM_SequenceOf100000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
