// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/animation_bytes.h"
#include "anim/animation_snapshot.h"
#include "support/file_contents.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every frame different, so that a record in the wrong place shows.
FrameSequence numberedSequence(std::int32_t count) {
    FrameSequence sequence;
    for (std::int32_t k = 0; k < count; ++k) {
        Frame frame = standingFrame();
        frame.interval = 40 + k;
        frame.frequency = 1 + k % 3;
        frame.easing = static_cast<std::uint8_t>(k % 2);
        frame.limbs[ARMUPR].angleXY = 0.001f * float(k);
        frame.limbs[FEETL].length = 0.25f + 0.0001f * float(k);
        sequence.append(frame);
    }
    return sequence;
}

// What save writes, read back from the disk.
std::string savedBytes(const FrameSequence& sequence) {
    const TempDir temp;
    saveAnimation(sequence, temp.file("saved.sff"));
    return readFile(temp.file("saved.sff"));
}

std::string bytesOf(const AnimationSnapshot& snapshot) {
    return std::string(reinterpret_cast<const char*>(snapshot.data()), snapshot.size());
}

// Where two files first differ, -1 when they are the same: a failure says
// where without printing megabytes.
long firstDifference(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) return long(i);
    }
    return a.size() == b.size() ? -1 : long(common);
}

TEST(AnimationSnapshotTest, HoldsTheBytesSaveWritesAtEveryBlockBoundary) {
    const std::int32_t block = AnimationSnapshot::kBlockFrames;
    AnimationSnapshot snapshot;   // reused, growing and shrinking
    for (std::int32_t count : {0, 1, block - 1, block, block + 1, 3 * block + 7, 2}) {
        SCOPED_TRACE(count);
        const FrameSequence sequence = numberedSequence(count);
        snapshot.begin(sequence);
        snapshot.makeAll();
        EXPECT_EQ(firstDifference(bytesOf(snapshot), savedBytes(sequence)), -1);
        std::vector<unsigned char> encoded;
        encodeAnimation(sequence, encoded);
        EXPECT_EQ(firstDifference(std::string(encoded.begin(), encoded.end()), savedBytes(sequence)), -1);
    }
}

// The owner secures a frame before changing it: the snapshot keeps the frame
// as it was at begin, made by either thread.
TEST(AnimationSnapshotTest, AFrameSecuredBeforeItsChangeKeepsItsOldValues) {
    FrameSequence sequence = numberedSequence(3 * AnimationSnapshot::kBlockFrames);
    const std::string before = savedBytes(sequence);
    AnimationSnapshot snapshot;
    snapshot.begin(sequence);
    snapshot.secure(700, 1);
    sequence.adjustLimb(700, TORSO, 0.5f, 0.0f, 0.0f, 0.0f, 1);
    sequence.setInterval(700, 9999);
    snapshot.secureAll();
    sequence.eraseAt(0);   // a change that moves every frame, after all are secured
    snapshot.makeAll();
    EXPECT_EQ(firstDifference(bytesOf(snapshot), before), -1);
}

// The writing thread makes the bytes while the owner changes frames in place
// all over the document, each secured first: the bytes are those of the
// document at begin, whoever made which block.
TEST(AnimationSnapshotTest, ChangesDuringTheThreadsWorkDoNotReachTheBytes) {
    const std::int32_t count = 40 * AnimationSnapshot::kBlockFrames;
    FrameSequence sequence = numberedSequence(count);
    const std::string before = savedBytes(sequence);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        FrameSequence changing = sequence;
        AnimationSnapshot snapshot;
        snapshot.begin(changing);
        std::thread writer([&snapshot] { snapshot.makeAll(); });
        for (std::int32_t k = 0; k < 400; ++k) {
            const std::int32_t frame = (k * 7919 + round * 104729) % count;
            snapshot.secure(frame, 1);
            changing.adjustLimb(frame, ARMUPL, 0.25f, 0.0f, 0.0f, 0.01f, 0);
            changing.setFrequency(frame, 77);
        }
        writer.join();
        EXPECT_EQ(firstDifference(bytesOf(snapshot), before), -1);
    }
}

}  // namespace
