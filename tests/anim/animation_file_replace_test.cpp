// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a file in place of the document's frames.
#include "anim/frame_sequence.h"
#include "pose/frame_compare.h"
#include "reasons/reason.h"
#include "support/progress_log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kRecordSize = 233;

// Frames told apart by pose and timing, as a file holds them.
FrameSequence posesOf(std::int32_t count, float seed) {
    FrameList frames;
    for (std::int32_t k = 0; k < count; ++k) {
        Frame frame = distinctPose(seed + 0.37f * float(k));
        frame.interval = 100 + 7 * k;
        frame.frequency = 1 + k % 3;
        frame.easing = static_cast<std::uint8_t>(k % 2);
        frames.push_back(frame);
    }
    FrameSequence sequence;
    sequence.assignAll(frames);
    return sequence;
}

// Today's way to a document from a file: a fresh sequence, then the rig.
FrameSequence loadedAside(const std::string& path) {
    FrameSequence aside;
    EXPECT_EQ(aside.load(path.c_str()), 0);
    aside.rebuildHierarchy(kLimbParents);
    return aside;
}

::testing::AssertionResult sameDocument(const FrameSequence& a, const FrameSequence& b) {
    if (a.count() != b.count()) return ::testing::AssertionFailure() << a.count() << " vs " << b.count() << " frames";
    for (std::int32_t k = 0; k < a.count(); ++k) {
        ::testing::AssertionResult same = sameFrame(a.frameAt(k), b.frameAt(k));
        if (!same) return same << " in frame " << k;
    }
    if (a.totalDuration() != b.totalDuration()) return ::testing::AssertionFailure() << "total duration";
    return sameFrame(a.blendFrame, b.blendFrame) << " in the blend frame";
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReplaceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.path.empty()); }
    void TearDown() override { betweenLoadPasses = nullptr; }
    std::string path(const char* name) const { return dir.file(name); }

    const TempDir dir{"zorvalit-replace"};
};

// Whatever the document held before, fewer or more frames than the file,
// prepared or played, the result is bit for bit the document a fresh load
// and a rebuilt rig give.
TEST_F(ReplaceTest, GivesExactlyWhatLoadingAsideGives) {
    const std::string file = path("twenty.sff");
    ASSERT_EQ(posesOf(20, 0.5f).save(file.c_str()), 0);
    const FrameSequence expected = loadedAside(file);
    ASSERT_EQ(expected.count(), 20);

    for (std::int32_t held : {0, 1, 20, 64}) {
        SCOPED_TRACE(std::to_string(held) + " frames held");
        FrameSequence document = posesOf(held, 4.0f);
        document.rebuildHierarchy(kLimbParents);
        if (held > 1) {
            document.prepareBlend(held - 2);
            document.blend(held - 2, 0.3f);
            document.solveBlendFrame();
            document.solveFrame(0);
        }
        EXPECT_EQ(document.loadReplacing(file.c_str()), 20);
        EXPECT_TRUE(sameDocument(document, expected));
        EXPECT_FALSE(document.isPrepared(held > 1 ? held - 2 : 0));
    }
}

// Every refusal leaves each frame, the blend frame and the total as they
// were, with the reason the appending load gives.
TEST_F(ReplaceTest, ARefusedOrEmptyFileChangesNothing) {
    const std::string good = path("good.sff");
    ASSERT_EQ(posesOf(6, 1.0f).save(good.c_str()), 0);
    const std::string image = readBytes(good);
    std::string nan = image;
    nan[4 + 3 * kRecordSize + 9 + 16 * 5 + 12 + 3] = '\x7f';  // frame 3, ARMUPL's length
    nan[4 + 3 * kRecordSize + 9 + 16 * 5 + 12 + 2] = '\xc0';
    std::string infinite = image;
    infinite[4 + 5 * kRecordSize + 9 + 3] = '\xff';           // frame 5, ORIGIN's angle XY
    infinite[4 + 5 * kRecordSize + 9 + 2] = '\x80';
    infinite[4 + 5 * kRecordSize + 9 + 1] = '\x00';
    infinite[4 + 5 * kRecordSize + 9 + 0] = '\x00';

    struct Case {
        const char* name;
        std::string bytes;  // empty: nothing is written
        std::int32_t result;
    } cases[] = {
        {"truncated.sff", image.substr(0, image.size() - 1), -1},
        {"no-count.sff", image.substr(0, 3), -1},
        {"nan.sff", nan, -1},
        {"infinite.sff", infinite, -1},
        {"missing.sff", "", -1},
        {"zero.sff", std::string(4, '\0'), 0},
        {"negative.sff", std::string("\xff\xff\xff\xff", 4) + image.substr(4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        if (!c.bytes.empty()) writeBytes(file, c.bytes);
        FrameSequence document = posesOf(3, 2.0f);
        document.rebuildHierarchy(kLimbParents);
        document.prepareBlend(1);
        const FrameSequence before = document;

        Outcome status;
        EXPECT_EQ(document.loadReplacing(file.c_str(), &status), c.result);
        EXPECT_TRUE(sameDocument(document, before));
        EXPECT_TRUE(document.isPrepared(1));

        FrameSequence appending;
        Outcome appendStatus;
        appending.load(file.c_str(), &appendStatus);
        EXPECT_EQ(status.code, appendStatus.code);
        EXPECT_EQ(describe(status), describe(appendStatus));
        EXPECT_EQ(status.ok(), c.result == 0);
    }
}

// A file that another program rewrites between the check and the reading:
// the document then holds exactly the frames read whole before the change,
// never an old frame beside new ones, and the appending load adds nothing.
TEST_F(ReplaceTest, AFileChangedWhileItIsReadLeavesNoOldFrameBesideNewOnes) {
    const std::string file = path("changing.sff");
    ASSERT_EQ(posesOf(5, 3.0f).save(file.c_str()), 0);
    const std::string image = readBytes(file);
    const FrameSequence whole = loadedAside(file);

    static std::string replacement;
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t kept;
        std::string reason;
    } cases[] = {
        {"shortened", image.substr(0, 4 + 2 * kRecordSize + 100), 2, "file ends after 2 of 5 frames"},
        {"emptied", "", 0, "file ends after 0 of 5 frames"},
        {"a NaN written into frame 3",
         image.substr(0, 4 + 3 * kRecordSize + 21) + std::string("\x00\x00\xc0\x7f", 4) +
             image.substr(4 + 3 * kRecordSize + 25),
         3, "frame 3 holds a value that is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, image);
        replacement = c.bytes;
        betweenLoadPasses = [](const char* name) {
            // In place, as a program that writes without a new file does.
            FILE* out = std::fopen(name, "r+");
            ASSERT_NE(out, nullptr);
            ASSERT_EQ(::ftruncate(fileno(out), 0), 0);
            std::fwrite(replacement.data(), 1, replacement.size(), out);
            std::fclose(out);
        };

        FrameSequence document = posesOf(8, 6.0f);
        document.rebuildHierarchy(kLimbParents);
        Outcome status;
        EXPECT_EQ(document.loadReplacing(file.c_str(), &status), -1);
        EXPECT_EQ(describe(status), file + ": " + c.reason);
        ASSERT_EQ(document.count(), c.kept);
        for (std::int32_t k = 0; k < c.kept; ++k) EXPECT_TRUE(sameFrame(document.frameAt(k), whole.frameAt(k))) << k;
        std::int64_t sum = 0;
        for (std::int32_t k = 0; k + 1 < c.kept; ++k) sum += whole.interval(k);
        EXPECT_EQ(document.totalDuration(), sum);

        writeBytes(file, image);
        FrameSequence appending = posesOf(2, 7.0f);
        const FrameSequence before = appending;
        EXPECT_EQ(appending.load(file.c_str(), &status), -1);
        EXPECT_EQ(describe(status), file + ": " + c.reason);
        EXPECT_TRUE(sameDocument(appending, before));
    }
}

// A long file is read in ranges at once; what either pass meets first in the
// file decides, wherever the ranges split it.
TEST_F(ReplaceTest, ALongFileIsJudgedByTheFirstFaultInIt) {
    constexpr std::int32_t kFrames = 20000;
    const std::string file = path("long.sff");
    ASSERT_EQ(posesOf(kFrames, 1.0f).save(file.c_str()), 0);
    const std::string image = readBytes(file);
    const FrameSequence whole = loadedAside(file);
    const auto withNaNs = [&](std::vector<std::int32_t> frames, std::size_t length) {
        std::string bytes = image;
        for (const std::int32_t f : frames) bytes.replace(4 + std::size_t(f) * kRecordSize + 9, 4, "\x00\x00\xc0\x7f", 4);
        return bytes.substr(0, length);
    };
    const std::string name = file + ": ";

    struct Case {
        const char* what;
        std::string atCheck;   // the file as the first pass reads it
        std::string atDecode;  // as the second reads it
        std::int32_t kept;     // -1: refused before any frame changed
        std::string reason;
    } cases[] = {
        {"NaNs in two ranges", withNaNs({15000, 6000}, image.size()), "", -1,
         "frame 6000 holds a value that is not a finite number"},
        {"changed: a NaN late, cut short earlier", image,
         withNaNs({17000}, 4 + 9000 * kRecordSize + 100), 9000, "file ends after 9000 of 20000 frames"},
        {"changed: a NaN early, cut short later", image, withNaNs({12000}, 4 + 19000 * kRecordSize), 12000,
         "frame 12000 holds a value that is not a finite number"},
    };
    static std::string decodeBytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, c.atCheck);
        decodeBytes = c.atDecode;
        betweenLoadPasses = [](const char* changed) { writeBytes(changed, decodeBytes); };

        FrameSequence document = posesOf(8, 6.0f);
        document.rebuildHierarchy(kLimbParents);
        const FrameSequence before = document;
        Outcome status;
        EXPECT_EQ(document.loadReplacing(file.c_str(), &status), -1);
        EXPECT_EQ(describe(status), name + c.reason);
        if (c.kept < 0) {
            EXPECT_TRUE(sameDocument(document, before));
            continue;
        }
        ASSERT_EQ(document.count(), c.kept);
        std::int64_t sum = 0;
        for (std::int32_t k = 0; k < c.kept; ++k) {
            ASSERT_TRUE(sameFrame(document.frameAt(k), whole.frameAt(k))) << k;
            if (k + 1 < c.kept) sum += whole.interval(k);
        }
        EXPECT_EQ(document.totalDuration(), sum);
    }
}

// A file of kLongFrames frames, three steps of each pass long (a step is
// 131 072 records): frame k has the pose of frame k % 16 of posesOf(16, 3)
// and the interval k.
constexpr std::int32_t kLongFrames = 2 * 131072 + 1000;

std::string longFileBytes() {
    const TempDir scratch("zorvalit-long");
    const std::string small = scratch.file("poses.sff");
    EXPECT_EQ(posesOf(16, 3.0f).save(small.c_str()), 0);
    const std::string poses = readBytes(small);
    std::string bytes(4 + std::size_t(kLongFrames) * kRecordSize, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char(std::uint32_t(kLongFrames) >> (8 * i));
    for (std::int32_t k = 0; k < kLongFrames; ++k) {
        char* record = &bytes[4 + std::size_t(k) * kRecordSize];
        poses.copy(record, kRecordSize, 4 + std::size_t(k % 16) * kRecordSize);
        for (int i = 0; i < 4; ++i) record[i] = char(std::uint32_t(k) >> (8 * i));
    }
    return bytes;
}

// The progress of a long load: on the loading thread, after each step of
// both passes, rising to its total, which the last call reaches; the frames
// land where the file has them, across the steps.
TEST_F(ReplaceTest, ALongLoadTellsItsProgressStepByStepToTheEnd) {
    const std::string file = path("long.sff");
    writeBytes(file, longFileBytes());
    FrameSequence poses = posesOf(16, 3.0f);
    poses.rebuildHierarchy(kLimbParents);

    ProgressLog log;
    FrameSequence document = posesOf(5, 1.0f);
    EXPECT_EQ(document.loadReplacing(file.c_str(), nullptr, log.progress()), kLongFrames);
    ASSERT_GE(log.calls.size(), 6u);   // three steps of each pass
    const std::int64_t total = log.calls.back().total;
    EXPECT_EQ(total, 2 * std::int64_t(kLongFrames));
    EXPECT_EQ(log.calls.back().done, total);
    bool checkEnds = false;
    for (std::size_t i = 0; i < log.calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.calls[i].total, total);
        EXPECT_EQ(log.calls[i].thread, std::this_thread::get_id());
        EXPECT_GT(log.calls[i].done, i == 0 ? 0 : log.calls[i - 1].done);
        checkEnds |= log.calls[i].done == kLongFrames;
    }
    EXPECT_TRUE(checkEnds) << "no step ends with the check of the last record";

    ASSERT_EQ(document.count(), kLongFrames);
    for (std::int32_t k = 0; k < kLongFrames; ++k) {
        ASSERT_EQ(document.interval(k), k);
        Frame expected = poses.frameAt(k % 16);
        expected.interval = k;
        if (k % 4099 == 0 || k == kLongFrames - 1) {
            ASSERT_TRUE(sameFrame(document.frameAt(k), expected)) << k;
        }
    }
}

// Cancelled at any step, in the check or in the reading of the frames, up to
// the last: the document is bit for bit as it was, prepared as it was, and
// the progress is asked nothing more.
TEST_F(ReplaceTest, ACancelledLoadChangesNothing) {
    const std::string file = path("long.sff");
    writeBytes(file, longFileBytes());
    ProgressLog whole;
    ASSERT_EQ(FrameSequence().loadReplacing(file.c_str(), nullptr, whole.progress()), kLongFrames);
    const int steps = int(whole.calls.size());

    for (const int cancelAt : {0, steps / 2 - 1, steps / 2, steps - 1}) {
        SCOPED_TRACE("cancelled at step " + std::to_string(cancelAt) + " of " + std::to_string(steps));
        FrameSequence document = posesOf(8, 6.0f);
        document.rebuildHierarchy(kLimbParents);
        document.prepareBlend(3);
        document.blend(3, 0.4f);
        document.solveBlendFrame();
        const FrameSequence before = document;

        ProgressLog log;
        log.cancelAt = cancelAt;
        Outcome status;
        EXPECT_EQ(document.loadReplacing(file.c_str(), &status, log.progress()), -1);
        EXPECT_EQ(status.code, kFileLoadCancelled);
        EXPECT_EQ(describe(status), file + ": load cancelled");
        EXPECT_EQ(log.calls.size(), std::size_t(cancelAt + 1));
        EXPECT_TRUE(sameDocument(document, before));
        EXPECT_TRUE(document.isPrepared(3));
    }
}

}  // namespace
