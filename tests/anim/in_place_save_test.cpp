// SPDX-License-Identifier: GPL-3.0-or-later
// Saves into the old file itself (a hard-linked file) against kills and
// against loads running at the same time.
#include "anim/frame_sequence.h"
#include "anim/in_place_copy.h"

#include "reasons/file_reason.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::int32_t kFrames = 20000;      // about 4.7 MB, for kills to fall inside a write
constexpr std::int32_t kRaceFrames = 2000;   // quicker saves, for many loads to meet them

// Two versions of one animation of `frames` frames, told apart by the
// interval every frame has.
const FrameSequence& version(int which, std::int32_t frames = kFrames) {
    static const FrameSequence big[] = {standingSequence(std::vector<std::int32_t>(kFrames, 1)),
                                        standingSequence(std::vector<std::int32_t>(kFrames, 2))};
    static const FrameSequence small[] = {standingSequence(std::vector<std::int32_t>(kRaceFrames, 1)),
                                          standingSequence(std::vector<std::int32_t>(kRaceFrames, 2))};
    return frames == kFrames ? big[which] : small[which];
}

// True when `sequence` is one whole version of `frames` frames, not a mix.
bool isWhole(const FrameSequence& sequence, std::int32_t frames = kFrames) {
    if (sequence.count() != frames) return false;
    for (std::int32_t i = 0; i < frames; ++i) {
        if (sequence.interval(i) != sequence.interval(0)) return false;
    }
    return true;
}

struct InPlaceSaveTest : ::testing::Test {
    TempDir dir{"zorvalit-in-place"};
    TempDir copies{"zorvalit-copies"};
    std::string target = dir.file("walk.sff");

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(saveAnimation(version(0), target));
        // Another name for the same file: every save goes into it.
        ASSERT_EQ(::link(target.c_str(), dir.file("other.sff").c_str()), 0);
        setInPlaceCopyDirectory(copies.path);
    }
    void TearDown() override { setInPlaceCopyDirectory(std::string()); }

    std::string copyPath() const {
        struct stat info {};
        EXPECT_EQ(::stat(target.c_str(), &info), 0);
        return inPlaceCopyPath(info);
    }
};

// A kill anywhere in a save: the next load gets one whole version, or is
// refused with the copy named, which holds one whole version.
TEST_F(InPlaceSaveTest, AKilledSaveIsNeverLoadedTornAndItsCopyIsNamed) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(saveAnimation(version(1), target));
    const long saveMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
    const std::string copy = copyPath();

    constexpr int kKills = 60;
    int interrupted = 0;
    int torn = 0;
    std::mt19937 random(14);
    std::uniform_int_distribution<long> delay(0, 2 * saveMicroseconds + 1000);
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int turn = 0;; ++turn) version(turn % 2).save(target.c_str());
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        FrameSequence loaded;
        FileStatus status;
        if (loaded.loadReplacing(target.c_str(), &status) == kFrames && isWhole(loaded)) continue;
        FrameSequence kept;
        if (status.code != kFileSaveInterrupted || describeFileStatus(status).find(copy) == std::string::npos ||
            kept.loadReplacing(copy.c_str()) != kFrames || !isWhole(kept)) {
            ++torn;
            ADD_FAILURE() << "kill " << kill << ": " << describeFileStatus(status);
            continue;
        }
        ++interrupted;
        // As a user would: the kept contents go back into the file.
        ASSERT_EQ(::unlink(copy.c_str()), 0);
        ASSERT_NO_FATAL_FAILURE(saveAnimation(kept, target));
    }
    std::printf("%d kills during in-place saves: %d interrupted saves detected, %d torn loads\n", kKills,
                interrupted, torn);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(interrupted, 0) << "no kill fell inside a write";
}

// Loads while another editor saves into the file again and again: each gets
// the file before a save or after it, never a mix.
TEST_F(InPlaceSaveTest, LoadsDuringSavesGetOneWholeVersion) {
    ASSERT_NO_FATAL_FAILURE(saveAnimation(version(0, kRaceFrames), target));
    std::atomic<bool> stop{false};
    std::atomic<int> saves{0};
    std::thread saver([&] {
        for (int turn = 1; !stop; ++turn) {
            if (version(turn % 2, kRaceFrames).save(target.c_str()) == 0) ++saves;
        }
    });
    constexpr int kLoads = 400;
    int torn = 0;
    for (int load = 0; load < kLoads; ++load) {
        FrameSequence loaded;
        FileStatus status;
        if (loaded.loadReplacing(target.c_str(), &status) != kRaceFrames || !isWhole(loaded, kRaceFrames)) {
            ++torn;
            ADD_FAILURE() << "load " << load << ": " << describeFileStatus(status);
        }
    }
    stop = true;
    saver.join();
    std::printf("%d loads during %d in-place saves: %d torn\n", kLoads, saves.load(), torn);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(saves.load(), 0);
    EXPECT_EQ(::access(copyPath().c_str(), F_OK), -1) << "a copy outlived a save that went well";
}

}  // namespace
