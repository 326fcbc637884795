// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/fresh_storage.h"

#include "storage/parallel_ranges.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// Linux 5.14; older headers lack the name, older kernels refuse the advice.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t(2) << 20;

std::uintptr_t pageBytes() { return static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)); }

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

void* takeLargeBlock(std::size_t bytes) {
    const std::uintptr_t length = roundUp(bytes, pageBytes());
    if (length < bytes || length > std::uintptr_t(-1) - kHugePageBytes) return nullptr;
    // Mapped a huge page longer, so that an aligned start lies inside; the
    // parts before and after it are given back at once.
    const std::uintptr_t mapped = length + kHugePageBytes;
    void* const region = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) return nullptr;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(region);
    const std::uintptr_t aligned = roundUp(begin, kHugePageBytes);
    if (aligned > begin) ::munmap(region, aligned - begin);
    const std::uintptr_t tail = begin + mapped - (aligned + length);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + length), tail);
    // Only advice: a kernel without huge pages backs the block with small ones.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void giveBackLargeBlock(void* block, std::size_t bytes) {
    if (block != nullptr) ::munmap(block, roundUp(bytes, pageBytes()));
}

namespace {

struct PageRun {
    std::uintptr_t begin;
    std::uintptr_t page;
};

void mapInPages(void* context, std::size_t first, std::size_t end) {
    const PageRun& run = *static_cast<const PageRun*>(context);
    ::madvise(reinterpret_cast<void*>(run.begin + first * run.page), (end - first) * run.page, MADV_POPULATE_WRITE);
}

// 16 MiB: a few milliseconds of faults.
constexpr std::size_t kPagesPerThread = 4096;
// Measured on a virtual machine of 15 processors: more threads than this
// made the kernel clear fresh pages no faster, and often slower.
constexpr int kMappingThreads = 4;

}  // namespace

void mapInForWriting(void* data, std::size_t bytes) {
    // madvise takes whole pages; the partial ones at the ends fault as usual.
    // The faults of different threads are served at once.
    const std::uintptr_t page = pageBytes();
    const std::uintptr_t begin = roundUp(reinterpret_cast<std::uintptr_t>(data), page);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
    if (end <= begin) return;
    PageRun run{begin, page};
    forEachRange((end - begin) / page, kPagesPerThread, kMappingThreads, mapInPages, &run);
}
