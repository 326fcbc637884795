// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/frame_list.h"
#include "storage/fresh_storage.h"

#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

// A list that grows from the heap into large blocks, and on from one large
// block into a larger one, keeps every frame.
TEST(FreshStorage, AGrowingFrameListKeepsItsFramesAcrossEveryKindOfBlock) {
    const std::size_t largeFrames = kLargeBlockBytes / sizeof(Frame);
    FrameList frames;
    for (std::size_t k = 0; k < 3 * largeFrames; ++k) {
        // Poses repeat every 97 frames, so frames 1 and 98 look alike; the interval holds the
        // index and tells them apart.
        Frame frame = distinctPose(float(k % 97));
        frame.interval = std::int32_t(k);
        frames.push_back(frame);
    }
    // Guards the premise: with less capacity than two large blocks, the list might never have
    // moved from one large block to a larger one.
    ASSERT_GE(frames.capacity() * sizeof(Frame), 2 * kLargeBlockBytes);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        ASSERT_EQ(frames[k].interval, std::int32_t(k));
        Frame expected = distinctPose(float(k % 97));
        expected.interval = std::int32_t(k);
        ASSERT_TRUE(sameFrame(frames[k], expected)) << "frame " << k;
    }
}

TEST(FreshStorage, ABlockBeyondAnyMemoryIsRefused) {
    for (const std::size_t bytes : {std::numeric_limits<std::size_t>::max(), std::size_t(1) << 62}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(takeLargeBlock(bytes), nullptr);
    }
    // A Frame holds at least a four-byte interval, so this many frames need more bytes than a
    // size_t can count.
    FrameAllocator<Frame> allocator;
    EXPECT_THROW(allocator.allocate(std::numeric_limits<std::size_t>::max() / 2), std::bad_alloc);
}

// Mapping in is only about when pages are made: what they hold stays.
TEST(FreshStorage, MappingInKeepsWhatTheStorageHolds) {
    const std::size_t bytes = 3 * kLargeBlockBytes + 12345;
    auto* block = static_cast<unsigned char*>(takeLargeBlock(bytes));
    ASSERT_NE(block, nullptr);
    // One mark every 4096 bytes: 1 at byte 0, 2 at byte 4096, and 0 at step 255, where 256 wraps
    // in a byte.
    for (std::size_t k = 0; k < bytes; k += 4096) block[k] = static_cast<unsigned char>(k / 4096 + 1);
    block[bytes - 1] = 0xAB;
    // The range starts 7 bytes in, off any page boundary, and still ends at the block's last byte.
    mapInForWriting(block + 7, bytes - 7);
    for (std::size_t k = 0; k < bytes; k += 4096) {
        ASSERT_EQ(block[k], static_cast<unsigned char>(k / 4096 + 1)) << "byte " << k;
        // This neighbour of the mark was never written, so it must read as the zero the block came
        // with.
        ASSERT_EQ(block[k + 1], 0) << "byte " << k + 1;
    }
    EXPECT_EQ(block[bytes - 1], 0xAB);
    giveBackLargeBlock(block, bytes);
}
