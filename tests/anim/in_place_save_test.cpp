// SPDX-License-Identifier: GPL-3.0-or-later
// Saves into the old file itself (a hard-linked file) against kills and
// against loads running at the same time.
#include "anim/frame_sequence.h"
#include "storage/in_place_copy.h"
#include "storage/safe_replace.h"

#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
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

// Blocks a save in a child process writes into the file before it is killed.
int blocksBeforeKill = 0;

// Saves `sequence` as `target` in a child process that is killed once
// `blocks` blocks of it are written into the file itself: the file is then
// torn, a mix of its old bytes and the new ones.
::testing::AssertionResult killSaveAfter(const FrameSequence& sequence, const std::string& target, int blocks) {
    blocksBeforeKill = blocks;
    const pid_t child = ::fork();
    if (child < 0) return ::testing::AssertionFailure() << "no child";
    if (child == 0) {
        afterBlockWrittenInPlace = [](std::int64_t) {
            if (--blocksBeforeKill == 0) ::raise(SIGKILL);
        };
        sequence.save(target.c_str());
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "lost the child";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
        return ::testing::AssertionFailure() << "the save ended before " << blocks << " blocks were written";
    }
    return ::testing::AssertionSuccess();
}

// The reason a load of a file with the copy `copy` gives.
std::string interruptedReason(const std::string& name, const std::string& copy) {
    return name + ": a save into it was cut short, so it may be torn; its old contents are in " + copy;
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
        Outcome status;
        if (loaded.loadReplacing(target.c_str(), &status) == kFrames && isWhole(loaded)) continue;
        FrameSequence kept;
        if (status.code != kFileSaveInterrupted || describe(status).find(copy) == std::string::npos ||
            kept.loadReplacing(copy.c_str()) != kFrames || !isWhole(kept)) {
            ++torn;
            ADD_FAILURE() << "kill " << kill << ": " << describe(status);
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
        Outcome status;
        if (loaded.loadReplacing(target.c_str(), &status) != kRaceFrames || !isWhole(loaded, kRaceFrames)) {
            ++torn;
            ADD_FAILURE() << "load " << load << ": " << describe(status);
        }
    }
    stop = true;
    saver.join();
    std::printf("%d loads during %d in-place saves: %d torn\n", kLoads, saves.load(), torn);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(saves.load(), 0);
    EXPECT_EQ(::access(copyPath().c_str(), F_OK), -1) << "a copy outlived a save that went well";
}

// A save into a file that an earlier, killed save left torn: however it
// ends, the contents from before the first save are never lost and never
// replaced by the torn bytes. Killed, its copy still holds them; stopped by
// a full disk, they are back in the file; through, the new ones are.
TEST_F(InPlaceSaveTest, ASaveIntoATornFileNeverKeepsItAsTheOldContents) {
    const FrameSequence third = standingSequence(std::vector<std::int32_t>(kFrames, 3));
    const FrameSequence longer = standingSequence(std::vector<std::int32_t>(2 * kFrames, 3));
    const std::string copy = copyPath();
    const off_t oldSize = off_t(std::filesystem::file_size(target));
    enum Ending { kKilled, kLimited, kThrough };
    struct Case {
        const char* what;
        Ending ending;
        int blocks;  // written before the kill
    };
    const Case cases[] = {
        {"killed after one block", kKilled, 1},
        {"killed after four blocks", kKilled, 4},
        {"stopped by a file-size limit", kLimited, 0},
        {"through", kThrough, 0},
    };
    constexpr int kRepeats = 8;
    int runs = 0;
    int torn = 0;
    int lost = 0;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", repeat " + std::to_string(repeat));
            ASSERT_NO_FATAL_FAILURE(saveAnimation(version(0), target));
            ASSERT_FALSE(std::filesystem::exists(copy));
            // Torn: version 0 and version 1 mixed, version 0 in the copy.
            ASSERT_TRUE(killSaveAfter(version(1), target, 1 + repeat % 4));
            ++runs;

            Outcome saved;
            if (c.ending == kKilled) {
                ASSERT_TRUE(killSaveAfter(third, target, c.blocks));
            } else if (c.ending == kLimited) {
                const FileSizeLimit limit(rlim_t(oldSize) + 1000);
                EXPECT_EQ(longer.save(target.c_str(), &saved), -1);
                EXPECT_EQ(describe(saved), target + ": File too large");
            } else {
                EXPECT_EQ(third.save(target.c_str(), &saved), 0) << describe(saved);
            }

            FrameSequence loaded;
            Outcome status;
            const std::int32_t read = loaded.loadReplacing(target.c_str(), &status);
            FrameSequence kept;
            const bool copyLeft = std::filesystem::exists(copy);
            const bool copyWhole = copyLeft && kept.loadReplacing(copy.c_str()) == kFrames && isWhole(kept);
            if ((read > 0 && !isWhole(loaded, read)) || (copyLeft && !copyWhole)) ++torn;
            const bool oldInFile = read == kFrames && isWhole(loaded) && loaded.interval(0) == 1;
            const bool oldInCopy = copyWhole && kept.interval(0) == 1;
            if (c.ending != kThrough && !oldInFile && !oldInCopy) ++lost;

            if (c.ending == kKilled) {
                EXPECT_EQ(read, -1);
                EXPECT_EQ(status.code, kFileSaveInterrupted);
                EXPECT_EQ(describe(status), interruptedReason(target, copy));
                EXPECT_TRUE(oldInCopy) << "the copy no longer holds the contents from before the first save";
                ASSERT_EQ(::unlink(copy.c_str()), 0);
            } else {
                EXPECT_EQ(read, kFrames) << describe(status);
                EXPECT_TRUE(isWhole(loaded));
                EXPECT_EQ(loaded.interval(0), c.ending == kLimited ? 1 : 3);
                EXPECT_FALSE(copyLeft);
            }
        }
    }
    std::printf("%d saves into a torn file: %d torn, %d lost the contents from before\n", runs, torn, lost);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
}

// With no recovery folder to keep the old contents in (none known, or a
// regular file where it belongs), they are kept beside the file, and every
// kill leaves a file that its names refuse, naming that copy.
TEST_F(InPlaceSaveTest, WithoutARecoveryFolderTheOldContentsAreKeptBesideTheFile) {
    ASSERT_TRUE(writeFile(copies.file("zorvalit"), "not a folder"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    const std::string beside = std::filesystem::canonical(dir.path).string() + "/.zorvalit-in-place-" +
                               std::to_string(info.st_dev) + "-" + std::to_string(info.st_ino) + ".sff";
    // A name for the file in another directory, through a link.
    TempDir elsewhere("zorvalit-elsewhere");
    const std::string linked = elsewhere.file("linked.sff");
    ASSERT_EQ(::symlink(target.c_str(), linked.c_str()), 0);

    const std::string places[] = {std::string(), copies.file("zorvalit")};
    constexpr int kKills = 15;
    int runs = 0;
    int torn = 0;
    int lost = 0;
    for (const std::string& place : places) {
        SCOPED_TRACE("recovery folder '" + place + "'");
        setInPlaceCopyDirectory(place);
        for (int kill = 0; kill < kKills; ++kill) {
            ASSERT_TRUE(killSaveAfter(version(1), target, 1 + kill % 4));
            ++runs;
            FrameSequence loaded;
            Outcome status;
            const std::int32_t read = loaded.loadReplacing(target.c_str(), &status);
            FrameSequence kept;
            const bool copyWhole = kept.loadReplacing(beside.c_str()) == kFrames && isWhole(kept) &&
                                   kept.interval(0) == 1;
            if (read > 0) ++torn;
            if (!copyWhole) ++lost;
            EXPECT_EQ(status.code, kFileSaveInterrupted);
            EXPECT_EQ(describe(status), interruptedReason(target, beside));
            for (const std::string& name : {dir.file("other.sff"), linked}) {
                EXPECT_EQ(loaded.loadReplacing(name.c_str(), &status), -1) << name;
                EXPECT_EQ(describe(status), interruptedReason(name, beside));
            }
            // As a user would: the kept contents go back into the file; the
            // copy then goes.
            ASSERT_NO_FATAL_FAILURE(saveAnimation(copyWhole ? kept : version(0), target));
            EXPECT_FALSE(std::filesystem::exists(beside));
            ASSERT_EQ(loaded.loadReplacing(target.c_str()), kFrames);
            EXPECT_EQ(loaded.interval(0), 1);
        }
    }
    std::printf("%d kills during in-place saves without a recovery folder: %d torn loads, %d old contents lost\n",
                runs, torn, lost);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(lost, 0);
}

// A copy that cannot be trusted to hold the old contents is left as it is,
// and so is the file: the save says why.
TEST_F(InPlaceSaveTest, ASaveIntoAFileWithACopyThatCannotBeReadIsRefused) {
    const std::string copy = copyPath();
    const std::string old = readFile(target);
    struct Case {
        const char* what;
        bool needsRoot;
        void (*make)(const std::string& copy);
        std::string why;
    };
    const Case cases[] = {
        {"a link", false, [](const std::string& at) { ::symlink("/etc/passwd", at.c_str()); },
         "Too many levels of symbolic links"},
        {"a folder", false, [](const std::string& at) { ::mkdir(at.c_str(), 0700); }, "not a regular file"},
        {"another user's", true,
         [](const std::string& at) {
             writeFile(at, "planted");
             ::chown(at.c_str(), unprivilegedUid(), unprivilegedGid());
         },
         "it belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) continue;
        c.make(copy);
        Outcome status;
        EXPECT_EQ(version(1).save(target.c_str(), &status), -1);
        EXPECT_EQ(status.code, kFileSaveInterrupted);
        EXPECT_EQ(describe(status), target +
                                                  ": a save into it was cut short, so it may be torn; its old "
                                                  "contents in " +
                                                  copy + " cannot be read: " + c.why);
        EXPECT_EQ(readFile(target), old);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(copy)));
        std::filesystem::remove(copy);
    }
}

}  // namespace
