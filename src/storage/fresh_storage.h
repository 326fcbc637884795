// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <new>

// Storage for a long document's frames. A million frames span over 1.3 GB:
// in pages of 4 KiB that is 330 000 page faults at the first write, most of
// the time a first load takes. Large blocks therefore come straight from the
// system, aligned to and marked for the 2 MiB pages the kernel can back them
// with (transparent huge pages), which takes 512 times fewer faults. Where the
// system offers no such pages the block is ordinary memory.

// Blocks smaller than this come from the usual heap.
constexpr std::size_t kLargeBlockBytes = std::size_t(2) << 20;

// A block of `bytes` (at least kLargeBlockBytes) from the system; nullptr
// when the memory cannot be had.
void* takeLargeBlock(std::size_t bytes);
void giveBackLargeBlock(void* block, std::size_t bytes);

// Maps in the pages of freshly allocated storage [data, data + bytes) in one
// system call, instead of one page fault at the first write to each page.
// Only an optimisation; where the system lacks it the faults happen as usual.
void mapInForWriting(void* data, std::size_t bytes);

// The allocator of the frame list: the heap for small lists, large blocks
// for long ones. Throws std::bad_alloc, as a container expects, when the
// memory cannot be had.
template <class T>
struct FrameAllocator {
    using value_type = T;

    FrameAllocator() = default;
    template <class U>
    FrameAllocator(const FrameAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargeBlockBytes) return static_cast<T*>(::operator new(bytes));
        void* block = takeLargeBlock(bytes);
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* data, std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargeBlockBytes) {
            ::operator delete(data);
        } else {
            giveBackLargeBlock(data, bytes);
        }
    }

    template <class U>
    bool operator==(const FrameAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const FrameAllocator<U>&) const { return false; }
};
