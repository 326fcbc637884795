// Memory of the document: bytes per stored frame in a 100 000-frame sequence,
// measured through a counting global allocator. Goal: no heap allocation per
// limb (a frame lives inside the sequence's one array).

#include "anim/frame_sequence.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::size_t allocationCount = 0;
std::size_t liveBytes = 0;

// Each block carries its size in front, so a release knows what it frees.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* countedAllocation(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) std::abort();
    *reinterpret_cast<std::size_t*>(block) = size;
    ++allocationCount;
    liveBytes += size;
    return block + kHeader;
}

void countedRelease(void* p) {
    if (p == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    liveBytes -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
void operator delete(void* p) noexcept { countedRelease(p); }
void operator delete[](void* p) noexcept { countedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { countedRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { countedRelease(p); }

namespace {

constexpr int kFrames = 100000;

void BM_SequenceOf100000Frames(benchmark::State& state) {
    double heapBytesPerFrame = 0;
    double allocationsPerFrame = 0;
    for (auto _ : state) {
        const std::size_t bytesBefore = liveBytes;
        const std::size_t countBefore = allocationCount;
        FrameSequence sequence;
        Frame first;
        first.interval = 500;
        first.frequency = 1;
        sequence.frames.push_back(first);
        sequence.rebuildHierarchy(kLimbParents);
        while (sequence.count() < kFrames) sequence.appendCopyOfLast();
        benchmark::DoNotOptimize(sequence.frames.data());
        heapBytesPerFrame = double(liveBytes - bytesBefore) / kFrames;
        allocationsPerFrame = double(allocationCount - countBefore) / kFrames;
    }
    state.counters["sizeof_Frame"] = sizeof(Frame);
    state.counters["sizeof_Limb"] = sizeof(Limb);
    state.counters["heap_bytes_per_frame"] = heapBytesPerFrame;
    state.counters["allocations_per_frame"] = allocationsPerFrame;
}
BENCHMARK(BM_SequenceOf100000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
