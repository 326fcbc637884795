// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/safe_replace.h"

#include "reasons/reason.h"
#include "storage/in_place_copy.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Bytes that are no animation: the replacement writes whatever it is given.
std::string someBytes(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    // Seed 1 starts 31, 38, 45 and seed 2 starts 62, 69, 76. The two differ at every position, so
    // a single old byte left among new ones shows up in a comparison.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + std::size_t(seed) * 31) & 0xFF);
    return bytes;
}

// Hands out `bytes` in pieces of the sizes in `pieces`, taken in turn and
// cut to the block's capacity.
struct PieceSource {
    // Only a reference, so the string must outlive the source; in replaceWith both last for the
    // whole call.
    const std::string& bytes;
    std::vector<std::size_t> pieces;
    std::size_t offset = 0;
    std::size_t turn = 0;

    static std::size_t fill(void* context, unsigned char* block, std::size_t capacity) {
        PieceSource& source = *static_cast<PieceSource*>(context);
        // The turn wraps around: pieces of 100000 and 7 are asked for as 100000, 7, 100000 and so
        // on. The list must not be empty, or the remainder would divide by zero.
        const std::size_t wanted = source.pieces[source.turn++ % source.pieces.size()];
        // The last term keeps the copy inside the string. Once offset reaches the end it is 0, so
        // fill copies nothing and returns 0, which is how the source says that it is done.
        const std::size_t n = std::min({wanted, capacity, source.bytes.size() - source.offset});
        std::memcpy(block, source.bytes.data() + source.offset, n);
        source.offset += n;
        return n;
    }
};

// "result code reason" of one replacement, to carry out of a child process.
std::string replaceWith(const std::string& name, const std::string& bytes,
                        std::vector<std::size_t> pieces = {kReplaceBlockSize}) {
    // Starts with a failure in place, so a success that forgot to clear the code or the reason
    // would not compare equal to kDone.
    Outcome status = Outcome::of(kFileReadFailed, "stale");
    PieceSource source{bytes, std::move(pieces)};
    const std::int32_t result = safeReplaceFile(name.c_str(), ByteSource{&PieceSource::fill, &source}, &status);
    return std::to_string(result) + " " + std::to_string(status.code) + " " + describe(status);
}

// Builds the text replaceWith returns for a failed save, so one comparison checks the result, the
// code and the reason together.
std::string failure(int code, const std::string& reason) { return "-1 " + std::to_string(code) + " " + reason; }

// Result 0 and code 0, then the space that stands before an empty reason.
const char kDone[] = "0 0 ";

std::set<std::string> entries(const std::string& dir) {
    std::set<std::string> names;
    // The iterator skips the dot and dot-dot entries but not other hidden files, so a temporary
    // file whose name starts with a dot is listed too.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

struct stat statOf(const std::string& path) {
    // Zeroed first, since a failed stat still returns this struct: an ASSERT cannot be used in a
    // function that returns a value, so the test goes on after the failure is recorded.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

bool runningAsRoot() { return ::geteuid() == 0; }

TEST(SafeReplace, ReplacesAnExistingFileWholeByANewOne) {
    struct Case {
        const char* what;
        std::size_t oldSize, newSize;
    };
    const Case cases[] = {
        {"shorter: no old tail stays", 1000, 10},
        {"longer", 10, 5000},
        {"the same length", 237, 237},
        {"empty", 237, 0},
        {"several blocks, the last one part full", 1000, 2 * kReplaceBlockSize + 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("zorvalit-replace");
        const std::string target = dir.file("walk.sff");
        ASSERT_TRUE(writeFile(target, someBytes(c.oldSize, 1)));
        // The old file keeps its inode until the new one takes over its name, so the new file
        // cannot have been given the same number by chance.
        const ino_t oldInode = statOf(target).st_ino;

        EXPECT_EQ(replaceWith(target, someBytes(c.newSize, 2)), kDone);
        EXPECT_EQ(readFile(target), someBytes(c.newSize, 2));
        // A new file took the name, so a reader of the old one saw no mix.
        EXPECT_NE(statOf(target).st_ino, oldInode);
        EXPECT_EQ(entries(dir.path), (std::set<std::string>{"walk.sff"}));
    }
}

TEST(SafeReplace, NewFileGetsTheUmaskPermissions) {
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        TempDir dir("zorvalit-replace");
        ASSERT_FALSE(dir.path.empty());
        const std::string target = dir.file("new.sff");
        // The umask belongs to the whole process, so it is put back before any check runs. The
        // target does not exist yet, so there are no older permissions to keep.
        const mode_t previous = ::umask(mask);
        const std::string outcome = replaceWith(target, someBytes(300, 3));
        ::umask(previous);
        EXPECT_EQ(outcome, kDone);
        EXPECT_EQ(readFile(target), someBytes(300, 3));
        // A mask of 022 gives 0644 and one of 077 gives 0600; a mask of 0 leaves 0666, with no
        // execute bits added.
        EXPECT_EQ(statOf(target).st_mode & 07777, 0666u & ~mask);
        EXPECT_EQ(entries(dir.path), (std::set<std::string>{"new.sff"}));
    }
}

TEST(SafeReplace, ReplacementKeepsThePermissionBits) {
    // Some of these modes do not survive a usual umask: under 022, 0602 would shrink to 0600 and
    // 02770 to 02750, so the mode has to be set explicitly. The last two also carry a set-group-id
    // and a set-user-id bit.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0755), mode_t(0602), mode_t(02770), mode_t(04750)}) {
        SCOPED_TRACE(std::to_string(mode));
        TempDir dir("zorvalit-replace");
        const std::string target = dir.file("walk.sff");
        ASSERT_TRUE(writeFile(target, someBytes(500, 1)));
        // Set after the contents are written, because a write by an unprivileged process can clear
        // the set-id bits.
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        const ino_t oldInode = statOf(target).st_ino;

        EXPECT_EQ(replaceWith(target, someBytes(200, 2)), kDone);
        EXPECT_EQ(readFile(target), someBytes(200, 2));
        EXPECT_NE(statOf(target).st_ino, oldInode);
        EXPECT_EQ(statOf(target).st_mode & 07777, mode);
    }
}

// The owner and group go to the new file before its mode, since a change of
// owner clears the set-id bits.
TEST(SafeReplace, ReplacementKeepsAnotherUsersOwnershipAndSetIdBits) {
    if (!runningAsRoot()) GTEST_SKIP() << "only root can own a file for another user";
    struct Case {
        const char* what;
        uid_t uid;
        gid_t gid;
    };
    const Case cases[] = {
        {"another owner and group", unprivilegedUid(), unprivilegedGid()},
        {"another group only", 0, unprivilegedGid()},
        {"another owner only", unprivilegedUid(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("zorvalit-replace");
        const std::string target = dir.file("walk.sff");
        ASSERT_TRUE(writeFile(target, someBytes(500, 1)));
        ASSERT_EQ(::chown(target.c_str(), c.uid, c.gid), 0);
        // Follows the chown for the same reason: the other way round, the set-id bits would be
        // gone before the replacement starts.
        ASSERT_EQ(::chmod(target.c_str(), 06750), 0);
        const ino_t oldInode = statOf(target).st_ino;

        EXPECT_EQ(replaceWith(target, someBytes(200, 2)), kDone);
        const struct stat after = statOf(target);
        EXPECT_NE(after.st_ino, oldInode);
        EXPECT_EQ(after.st_uid, c.uid);
        EXPECT_EQ(after.st_gid, c.gid);
        EXPECT_EQ(after.st_mode & 07777, 06750u);
        EXPECT_EQ(readFile(target), someBytes(200, 2));
        EXPECT_EQ(entries(dir.path), (std::set<std::string>{"walk.sff"}));
    }
}

// Where a new file could not take the old one's place faithfully, the old
// file itself gets the new bytes: it keeps its inode, its other names and its
// owner, and its old tail is cut off.
TEST(SafeReplace, WritesInPlaceWhereARenameWouldLoseSomething) {
    struct Case {
        const char* what;
        // Only root can give the file away to an owner and group of its choice, so prepare cannot
        // set up such a case for another user.
        bool needsRoot;
        std::function<void(const TempDir&)> prepare;
        bool unprivileged;  // the replacement runs without privilege
    };
    const Case cases[] = {
        {"a second hard link", false,
         [](const TempDir& dir) { ::link(dir.file("walk.sff").c_str(), dir.file("other.sff").c_str()); }, false},
        {"a directory that takes no new file", false,
         [](const TempDir& dir) {
             // Mode 0500 lets the owner list and enter the directory but not create a file in it.
             // Permission bits do not hold root back, so the replacement has to run unprivileged.
             handToUnprivilegedUser(dir.path);
             ::chmod(dir.path.c_str(), 0500);
         },
         true},
        {"a group its writer cannot give a new file", true,
         [](const TempDir& dir) {
             // The user owns the file and may write it, but its group is 0, which an unprivileged
             // owner outside that group cannot give to a new file.
             handToUnprivilegedUser(dir.path);
             ::chown(dir.file("walk.sff").c_str(), unprivilegedUid(), 0);
             ::chmod(dir.file("walk.sff").c_str(), 0664);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Passes over this case alone; GTEST_SKIP would leave the test and drop the cases after
        // it.
        if (c.needsRoot && !runningAsRoot()) continue;
        TempDir dir("zorvalit-replace");
        const std::string target = dir.file("walk.sff");
        ASSERT_TRUE(writeFile(target, someBytes(1000, 1)));
        c.prepare(dir);
        // Taken after prepare, which may change the owner, the group and the mode and may add a
        // second name.
        const struct stat before = statOf(target);
        const std::set<std::string> names = entries(dir.path);
        // Where the old contents are kept meanwhile: in a read-only
        // directory there is no room beside the file.
        TempDir copies("zorvalit-copies");
        // The replacement may run as the unprivileged user, who must be able to create the copy in
        // here.
        handToUnprivilegedUser(copies.path);
        setInPlaceCopyDirectory(copies.path);

        const auto replace = [&] { return replaceWith(target, someBytes(300, 2)); };
        const std::string outcome = c.unprivileged ? runUnprivileged(replace) : replace();
        setInPlaceCopyDirectory(std::string());
        ::chmod(dir.path.c_str(), 0700);

        EXPECT_EQ(outcome, kDone);
        // The copy of the old contents must be gone once the new ones are in place.
        EXPECT_EQ(entries(copies.path), std::set<std::string>{});
        const struct stat after = statOf(target);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(entries(dir.path), names);
        // With a hard link this covers walk.sff and other.sff, which must still share the old
        // inode. Reading exactly 300 bytes back also shows that the 1000-byte file was cut.
        for (const std::string& name : names) {
            EXPECT_EQ(statOf(dir.file(name)).st_ino, before.st_ino) << name << " is another file";
            EXPECT_EQ(readFile(dir.file(name)), someBytes(300, 2)) << name;
        }
    }
}

// The source may give fewer bytes than a block holds at any call; each piece
// lands right after the one before, by a rename and in place alike.
TEST(SafeReplace, JoinsPiecesOfAnySize) {
    // Two blocks and 77 bytes never divide evenly into the pieces. With pieces one byte short of a
    // block, and a whole block offered at each call, they come as two such pieces and a last one
    // of 79.
    const std::string bytes = someBytes(2 * kReplaceBlockSize + 77, 5);
    const std::vector<std::size_t> patterns[] = {
        {kReplaceBlockSize - 1},
        {1, kReplaceBlockSize, 4093},
        {100000, 7},
    };
    for (const bool hardLinked : {false, true}) {
        for (const std::vector<std::size_t>& pieces : patterns) {
            SCOPED_TRACE(std::string(hardLinked ? "in place, " : "by a rename, ") + std::to_string(pieces[0]));
            TempDir dir("zorvalit-replace");
            const std::string target = dir.file("walk.sff");
            // The old file is longer than the new one, so in place a tail that was not cut would
            // show.
            ASSERT_TRUE(writeFile(target, someBytes(3 * kReplaceBlockSize, 1)));
            if (hardLinked) {
                // The second name is what makes the replacement write in place.
                ASSERT_EQ(::link(target.c_str(), dir.file("other.sff").c_str()), 0);
            }

            EXPECT_EQ(replaceWith(target, bytes, pieces), kDone);
            EXPECT_EQ(readFile(target), bytes);
        }
    }
}

// Every failure leaves the old file's bytes under its name and nothing
// beside it.
TEST(SafeReplace, FailureLeavesTheOldFileAndNoTemporary) {
    const std::string bigger = someBytes(3 * kReplaceBlockSize + 100, 2);
    // The first block fits under this limit and the second crosses it 500 bytes in, so the failure
    // comes after new bytes are down. In place, those have already covered the old 237 bytes,
    // which must then be put back.
    const rlim_t inSecondBlock = kReplaceBlockSize + 500;
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> prepare;
        // What the replacement is aimed at. It need not be walk.sff, which exists in every case
        // and must come through unchanged.
        std::string name;     // in the directory
        // Both limits in use are above the 237 bytes of the old file, so its contents can still be
        // copied aside and restored while the limit holds.
        rlim_t sizeLimit;     // 0: none
        bool unprivileged;
        int code;
        std::string reason;   // after "<name>: "
    };
    const auto nothing = [](const TempDir&) {};
    const auto hardLink = [](const TempDir& dir) { ::link(dir.file("walk.sff").c_str(), dir.file("other.sff").c_str()); };
    const Case cases[] = {
        {"the disk refuses the new bytes", nothing, "walk.sff", 500, false, kFileWriteFailed, "File too large"},
        {"the disk refuses the bytes written in place", hardLink, "walk.sff", 500, false, kFileWriteFailed,
         "File too large"},
        {"the disk refuses a later block", nothing, "walk.sff", inSecondBlock, false, kFileWriteFailed,
         "File too large"},
        {"the disk refuses a later block written in place", hardLink, "walk.sff", inSecondBlock, false,
         kFileWriteFailed, "File too large"},
        {"a missing directory", nothing, "no/such/walk.sff", 0, false, kFileCannotOpen, "No such file or directory"},
        {"a directory in the way",
         [](const TempDir& dir) { ::mkdir(dir.file("folder.sff").c_str(), 0700); },
         "folder.sff", 0, false, kFileNotRegular, "Is a directory"},
        {"a FIFO in the way",
         [](const TempDir& dir) { ::mkfifo(dir.file("pipe.sff").c_str(), 0600); },
         "pipe.sff", 0, false, kFileNotRegular, "not a regular file"},
        {"a loop of symbolic links",
         [](const TempDir& dir) {
             ::symlink("b.sff", dir.file("a.sff").c_str());
             ::symlink("a.sff", dir.file("b.sff").c_str());
         },
         "a.sff", 0, false, kFileCannotOpen, "Too many levels of symbolic links"},
        {"a file its owner made read-only",
         [](const TempDir& dir) { ::chmod(dir.file("walk.sff").c_str(), 0444); },
         "walk.sff", 0, true, kFileCannotOpen, "Permission denied"},
        // Written in place, but its old bytes could not be read back to undo
        // a failed write.
        {"a hard-linked file that may be written but not read",
         [hardLink](const TempDir& dir) {
             // The limit of 500 would make the write fail as well, yet the expected reason is the
             // missing permission. So the save has to be refused before any new byte is tried.
             hardLink(dir);
             ::chmod(dir.file("walk.sff").c_str(), 0200);
         },
         "walk.sff", 500, true, kFileCannotOpen, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("zorvalit-replace");
        const std::string target = dir.file("walk.sff");
        const std::string old = someBytes(237, 1);
        ASSERT_TRUE(writeFile(target, old));
        c.prepare(dir);
        // Listed after prepare, so the links, folders and pipes that the case itself made do not
        // count as leftovers.
        const std::set<std::string> before = entries(dir.path);
        const std::string name = dir.file(c.name);

        const auto replace = [&] {
            if (c.sizeLimit == 0) return replaceWith(name, bigger);
            // Set inside the lambda, so it applies to the process that does the replacing and
            // lasts only for that one call.
            const FileSizeLimit limit(c.sizeLimit);
            return replaceWith(name, bigger);
        };
        const std::string outcome = c.unprivileged ? asUnprivilegedUser(dir.path, replace) : replace();
        ::chmod(target.c_str(), 0600);

        EXPECT_EQ(outcome, failure(c.code, name + ": " + c.reason));
        // Mode 0200 was lifted just before this, as a test that does not run as root could not
        // read the file otherwise.
        EXPECT_EQ(readFile(target), old);
        EXPECT_EQ(entries(dir.path), before);
    }
}

// A name as long as the file system allows saves, whatever a temporary file
// beside it would be called.
TEST(SafeReplace, SavesANameOfTheFileSystemsLongestLength) {
    TempDir dir("zorvalit-replace");
    const long longest = ::pathconf(dir.path.c_str(), _PC_NAME_MAX);
    ASSERT_GT(longest, 4);
    // The 4 is the length of the ending: where names may have 255 bytes, 251 letters and ".sff"
    // fill them exactly.
    const std::string target = dir.file(std::string(std::size_t(longest) - 4, 'w') + ".sff");

    // The first save creates the file and the second replaces it, so both ways have to cope with
    // the long name.
    EXPECT_EQ(replaceWith(target, someBytes(500, 1)), kDone);
    EXPECT_EQ(replaceWith(target, someBytes(700, 2)), kDone);
    EXPECT_EQ(readFile(target), someBytes(700, 2));
    EXPECT_EQ(entries(dir.path).size(), 1u);
}

// Kills at any moment of saves by a rename: the name holds the old or the new
// bytes, and nothing is ever left beside it.
TEST(SafeReplace, AKilledSaveLeavesNoFileBehind) {
    TempDir dir("zorvalit-replace");
    const std::string target = dir.file("walk.sff");
    // Both versions have the same length and differ in every byte, so a file mixed from the two
    // equals neither.
    const std::string versions[] = {someBytes(3 * kReplaceBlockSize, 1), someBytes(3 * kReplaceBlockSize, 2)};
    ASSERT_TRUE(writeFile(target, versions[0]));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(replaceWith(target, versions[1]), kDone);
    // One save is timed to scale the random delays to the speed of this machine.
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    constexpr int kKills = 50;
    std::size_t left = 0;
    std::mt19937 random(14);
    // For a save of 800 microseconds the delay is 0 to 2600, so kills can fall before the first
    // save, within it or in a later one.
    std::uniform_int_distribution<long> delay(0, 2 * saveTime.count() + 1000);
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop never ends, so the child cannot fall through into the test's own checks;
            // the kill is its only way out.
            for (int turn = 0;; ++turn) replaceWith(target, versions[turn % 2]);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure that the child writes no more before the file is read. It also frees
        // the process id, which until then still exists and could pass for a running editor.
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        const std::string now = readFile(target);
        ASSERT_TRUE(now == versions[0] || now == versions[1]) << "after kill " << kill;
        // What a kill in the instant between naming the new file and the
        // rename leaves, the next save there takes away.
        left += entries(dir.path).size() - 1;
        // Saves under another name, so walk.sff stays as the kill left it and the clean-up is
        // shown to cover the directory, not just the file being saved.
        ASSERT_EQ(replaceWith(dir.file("next.sff"), versions[0].substr(0, 10)), kDone);
        ASSERT_EQ(entries(dir.path), (std::set<std::string>{"next.sff", "walk.sff"})) << "after kill " << kill;
        // Removed so that the next round again finds walk.sff as the one expected entry when it
        // counts what is left.
        ASSERT_EQ(::unlink(dir.file("next.sff").c_str()), 0);
    }
    // Reported but not checked, because how many kills hit that instant depends on timing.
    std::printf("%d kills during saves by a rename: %zu temporary files left until the next save\n", kKills, left);
}

// A save removes the temporary files that ended editors left beside its
// file, and never one of an editor still running.
TEST(SafeReplace, RemovesOnlyTheTemporaryFilesOfEndedEditors) {
    TempDir dir("zorvalit-replace");
    // This child sleeps until it is killed after the save, so its process id belongs to a running
    // process the whole time.
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // Ends at once without running the exit handlers or flushing the output buffers copied from
    // the parent.
    if (ended == 0) ::_exit(0);
    // Until it is waited for, an ended child still holds its process id and could look alive to
    // the save.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // The process id in the name tells whose file it is: process 4321 would own
    // .zorvalit-4321-abcdefgh.
    const std::string liveName = ".zorvalit-" + std::to_string(live) + "-abcdefgh";
    const std::string ownName = ".zorvalit-" + std::to_string(::getpid()) + "-abcdefgh";
    const std::string endedName = ".zorvalit-" + std::to_string(ended) + "-abcdefgh";
    // The last name has the same prefix but no process id, so it is not a temporary file and must
    // stay.
    for (const std::string& name : {liveName, ownName, endedName, std::string(".zorvalit-notes")}) {
        ASSERT_TRUE(writeFile(dir.file(name), "x"));
    }

    EXPECT_EQ(replaceWith(dir.file("walk.sff"), someBytes(100, 1)), kDone);
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
    // Only the ended process's file is gone. The test's own file stays although no save is using
    // it, because its process is still running.
    EXPECT_EQ(entries(dir.path), (std::set<std::string>{liveName, ownName, ".zorvalit-notes", "walk.sff"}));
}

}  // namespace
