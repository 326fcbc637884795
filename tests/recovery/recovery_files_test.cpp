// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/reason.h"
#include "recovery/recovery_files.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

namespace {

// Checks the files kept for one document under a common stem: how their paths are formed, how the
// original name is stored in a side file and read back, and how links, odd file types and other
// users' files are treated. Most tests pair a TempDir with the stem 1-2, arrange the files by
// hand, make a call and compare the result and the reason text. The refusals expected here begin
// their reason with the path concerned, so a test also pins down which file was at fault.
TEST(RecoveryFilesTest, OneStemNamesTheDocumentItsNameAndItsLock) {
    const RecoveryFiles files{"/s/zorvalit", recoveryStem(1798062346567665, 21406)};
    EXPECT_EQ(files.stem, "1798062346567665-21406");
    EXPECT_EQ(files.document(), "/s/zorvalit/1798062346567665-21406.sff");
    EXPECT_EQ(files.originalName(), "/s/zorvalit/1798062346567665-21406.name");
    EXPECT_EQ(files.lock(), "/s/zorvalit/1798062346567665-21406.lock");
}

TEST(RecoveryFilesTest, OnlyStartAndProcessInDecimalMakeAStem) {
    // A stem needs digits on both sides of a hyphen: "17-" and "-21406" lack one side, "1721406"
    // lacks the hyphen, and "17x-21406" and "17-2a" contain a letter. One digit on each side is
    // enough, as in "0-1".
    const struct {
        const char* stem;
        bool valid;
    } cases[] = {
        {"1798062346567665-21406", true}, {"0-1", true},   {"17-", false},   {"-21406", false},
        {"17x-21406", false},             {"17-2a", false}, {"1721406", false}, {"", false},
        {"walk", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isRecoveryStem(c.stem), c.valid) << c.stem;
}

// The side file's text as readOriginalName gives it, or its reason.
std::string originalNameOf(const RecoveryFiles& files) {
    std::string name;
    Outcome why;
    // The prefix lets callers compare one string for both outcomes. An accepted name is empty or
    // starts with a slash, so it cannot be mistaken for a refusal.
    return readOriginalName(files, name, &why) == 0 ? name : "refused: " + describe(why);
}

TEST(RecoveryFilesTest, TheOriginalNameIsKeptByteForByte) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    // An absent side file is no error: the read returns 0 with an empty name.
    EXPECT_EQ(originalNameOf(files), "");   // none yet
    Outcome why;
    ASSERT_EQ(writeOriginalName(files, "/home/a b/walk.sff", &why), 0) << describe(why);
    EXPECT_EQ(originalNameOf(files), "/home/a b/walk.sff");
    // A name the file system spells in no character set, and a shorter one after it.
    const std::string latin1 = "/home/\xe4rger.sff";
    // The byte 0xE4 followed by "r" is not valid UTF-8, so any conversion on the way would show.
    // The name has 15 bytes against 18 before, so a tail left from the old one would show too.
    ASSERT_EQ(writeOriginalName(files, latin1, &why), 0) << describe(why);
    EXPECT_EQ(readFile(files.originalName()), latin1);
    EXPECT_EQ(originalNameOf(files), latin1);
    // An empty name leaves an empty file behind, which reads back like an absent one.
    ASSERT_EQ(writeOriginalName(files, "", &why), 0) << describe(why);
    EXPECT_EQ(readFile(files.originalName()), "");
    EXPECT_FALSE(std::filesystem::exists(files.originalName() + ".tmp"));
}

// A side file is read only up to the longest path: one of 64 MiB took half
// a minute and then filled the question. What is no absolute file name, or
// no regular file of the user's, is refused with the reason.
TEST(RecoveryFilesTest, ASideFileThatHoldsNoFileNameIsRefused) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    const std::string path = files.originalName();
    // With Linux's PATH_MAX of 4096 this is 1 + 4094 = 4095 bytes, which just fits with the NUL.
    // One more "a" makes 4096 and must be refused.
    const std::string longest = "/" + std::string(PATH_MAX - 2, 'a');   // PATH_MAX counts the final NUL
    // Each bad case is wrong in one respect, so the reason is unambiguous: the 64 MiB file begins
    // with a good name, and the link leads to a file that holds one. The explicit length 5 keeps
    // the NUL and what follows it in the string. An ordinary blocking open of the FIFO would wait
    // for a writer, so a hang here points to how the file is opened.
    const struct Case {
        const char* what;
        std::function<void()> make;
        std::string expected;
        bool needsRoot = false;   // gives a file away
    } cases[] = {
        {"64 MiB", [&] { writeFile(path, "/walk.sff"); ::truncate(path.c_str(), off_t(64) << 20); },
         "refused: " + path + ": longer than a file name may be"},
        {"one byte too long", [&] { writeFile(path, longest + "a"); },
         "refused: " + path + ": longer than a file name may be"},
        {"the longest path", [&] { writeFile(path, longest); }, longest},
        {"relative", [&] { writeFile(path, "walk.sff"); }, "refused: " + path + ": holds no absolute file name"},
        {"a NUL inside", [&] { writeFile(path, std::string("/a\0/b", 5)); },
         "refused: " + path + ": holds no absolute file name"},
        {"a link", [&] { writeFile(temp.file("elsewhere"), "/walk.sff"); ::symlink("elsewhere", path.c_str()); },
         "refused: " + path + ": is a symbolic link"},
        {"a directory", [&] { ::mkdir(path.c_str(), 0700); }, "refused: " + path + ": not a regular file"},
        {"a FIFO", [&] { ::mkfifo(path.c_str(), 0600); }, "refused: " + path + ": not a regular file"},
        {"another user's",
         [&] { writeFile(path, "/walk.sff"); ::lchown(path.c_str(), unprivilegedUid(), unprivilegedGid()); },
         "refused: " + path + ": belongs to another user", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) continue;
        std::error_code ignored;
        // remove takes a link itself, not its target, and also an empty directory, so it clears
        // the way after every case in the table.
        std::filesystem::remove(path, ignored);
        c.make();
        EXPECT_EQ(originalNameOf(files), c.expected);
    }
}

// A link in the copy's place is replaced, never followed: Recover and one
// edit once wrote the document into the file a planted link named. The
// copies were 0644 too, readable by every local user.
TEST(RecoveryFilesTest, AReplacedFileIsTheUsersAloneAndALinkIsNeverFollowed) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    const std::string victim = temp.file("victim.txt");
    ASSERT_TRUE(writeFile(victim, "mine"));
    ASSERT_EQ(::symlink(victim.c_str(), files.document().c_str()), 0);
    // The side file is first written under this .tmp name. The link dangles, so following it would
    // create "planted", which is checked below.
    ASSERT_EQ(::symlink(temp.file("planted").c_str(), (files.originalName() + ".tmp").c_str()), 0);
    // With no umask the mode asked for at creation arrives uncut, so a file made too open cannot
    // pass by luck. The old mask is put back before the first assertion, because a failing ASSERT
    // leaves the test at once.
    const mode_t umask = ::umask(0);
    Outcome why;
    const int copied = replaceRecoveryFile(files.document(), "copy", 4, &why);
    const int named = writeOriginalName(files, "/walk.sff", &why);
    ::umask(umask);
    ASSERT_EQ(copied, 0) << describe(why);
    ASSERT_EQ(named, 0) << describe(why);
    EXPECT_EQ(readFile(victim), "mine");
    EXPECT_FALSE(std::filesystem::exists(temp.file("planted")));
    for (const std::string& path : {files.document(), files.originalName()}) {
        struct stat info {};
        // lstat looks at the name itself; stat would accept a link to a regular file.
        ASSERT_EQ(::lstat(path.c_str(), &info), 0) << path;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << path;
        EXPECT_EQ(info.st_mode & 07777, 0600u) << path;
    }
    EXPECT_EQ(readFile(files.document()), "copy");
}

TEST(RecoveryFilesTest, OnlyARegularFileOfTheUsersOpensAndNeverThroughALink) {
    const TempDir temp;
    const std::string path = temp.file("1-2.sff");
    const std::string victim = temp.file("victim.sff");
    ASSERT_TRUE(writeFile(victim, "theirs"));
    Outcome why;
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    EXPECT_EQ(openRecoveryFile(path, O_RDONLY, &why), -1);
    EXPECT_EQ(describe(why), path + ": is a symbolic link");
    // Nor is a file made where a dangling link points.
    const std::string lock = temp.file("1-2.lock");
    ASSERT_EQ(::symlink(temp.file("made").c_str(), lock.c_str()), 0);
    EXPECT_EQ(openRecoveryFile(lock, O_RDWR | O_CREAT, &why), -1);
    EXPECT_EQ(describe(why), lock + ": is a symbolic link");
    EXPECT_FALSE(std::filesystem::exists(temp.file("made")));
    EXPECT_EQ(openRecoveryFile(temp.file("missing.sff"), O_RDONLY, &why), -1);
    EXPECT_EQ(describe(why), temp.file("missing.sff") + ": No such file or directory");

    // The same file opens under its own name, so the first refusal was about the link and not the
    // file.
    const int fd = openRecoveryFile(victim, O_RDONLY, &why);
    ASSERT_GE(fd, 0) << describe(why);
    ::close(fd);
    // A plain return keeps the checks above counted as passed, where a skip would mark the whole
    // test as skipped.
    if (::geteuid() != 0) return;   // only root can give a file away
    ASSERT_EQ(::lchown(victim.c_str(), unprivilegedUid(), unprivilegedGid()), 0);
    // Root could read the file whatever its mode, so this refusal comes from comparing the owner.
    EXPECT_EQ(openRecoveryFile(victim, O_RDONLY, &why), -1);
    EXPECT_EQ(describe(why), victim + ": belongs to another user");
}

TEST(RecoveryFilesTest, AnUnwritableDirectoryGivesAReason) {
    const RecoveryFiles files{"/nonexistent-zorvalit-dir", "1-2"};
    Outcome why;
    EXPECT_EQ(writeOriginalName(files, "walk.sff", &why), -1);
    // The reason names the temporary file, since that is the first one the write has to create.
    EXPECT_EQ(describe(why), "/nonexistent-zorvalit-dir/1-2.name.tmp: No such file or directory");
}

TEST(RecoveryFilesTest, RemovingTheDocumentTakesItsNameAndLeavesTheLock) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    ASSERT_TRUE(writeFile(files.document(), "doc"));
    ASSERT_TRUE(writeFile(files.originalName(), "name"));
    ASSERT_TRUE(writeFile(files.lock(), ""));
    // The lock file stays because a lock belongs to the open file and not to its name: with the
    // file deleted, another process could make and lock a new one while the old lock is still
    // held.
    removeRecoveryDocument(files);
    EXPECT_FALSE(std::filesystem::exists(files.document()));
    EXPECT_FALSE(std::filesystem::exists(files.originalName()));
    EXPECT_TRUE(std::filesystem::exists(files.lock()));
    removeRecoveryDocument(files);   // nothing left: no error
}

}  // namespace
