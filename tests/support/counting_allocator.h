// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Replaces the global allocator with one that counts, so a test or benchmark
// can show what a call asks of the heap. Include it in exactly one source file
// of a program: it defines the replaceable operator new and delete.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace counting_allocator {

inline std::atomic<std::uint64_t> allocations{0};
inline std::atomic<std::uint64_t> allocatedBytes{0};
inline std::atomic<std::uint64_t> largestAllocation{0};
inline std::atomic<std::int64_t> liveBytes{0};

// Each block carries its size in front, so a release knows what it frees.
constexpr std::size_t kHeader = alignof(std::max_align_t);

inline void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) std::abort();
    *reinterpret_cast<std::size_t*>(block) = size;
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    liveBytes.fetch_add(std::int64_t(size), std::memory_order_relaxed);
    std::uint64_t largest = largestAllocation.load(std::memory_order_relaxed);
    while (size > largest && !largestAllocation.compare_exchange_weak(largest, size)) {
    }
    return block + kHeader;
}

inline void release(void* p) {
    if (p == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    liveBytes.fetch_sub(std::int64_t(*reinterpret_cast<std::size_t*>(block)), std::memory_order_relaxed);
    std::free(block);
}

}  // namespace counting_allocator

void* operator new(std::size_t size) { return counting_allocator::allocate(size); }
void* operator new[](std::size_t size) { return counting_allocator::allocate(size); }
void operator delete(void* p) noexcept { counting_allocator::release(p); }
void operator delete[](void* p) noexcept { counting_allocator::release(p); }
void operator delete(void* p, std::size_t) noexcept { counting_allocator::release(p); }
void operator delete[](void* p, std::size_t) noexcept { counting_allocator::release(p); }
