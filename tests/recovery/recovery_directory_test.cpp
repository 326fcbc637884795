// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/reason.h"
#include "recovery/recovery_directory.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"
#include "support/unprivileged_user.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Checks how the directory for recovery copies is chosen and how it is prepared. The choice is
// tested from strings alone, in a table of state home and home values. The preparation runs on
// real folders under a fresh TempDir and is judged by its return value, the Outcome text and the
// mode bits found afterwards. The ownership test gives folders to another user and then reads as
// that user, which takes root.
TEST(RecoveryDirectoryTest, FollowsTheXdgRuleForTheStateHome) {
    struct Case {
        const char* stateHome;
        const char* home;
        const char* expected;
    };
    // An absolute state home wins, even with no home at all. Otherwise an absolute home gives the
    // fallback, and with neither the result is the empty string, which makeRecoveryDirectory
    // refuses below.
    const Case cases[] = {
        {"/s", "/h", "/s/zorvalit"},
        {nullptr, "/h", "/h/.local/state/zorvalit"},
        {"", "/h", "/h/.local/state/zorvalit"},
        {"relative/state", "/h", "/h/.local/state/zorvalit"},   // the rule ignores relative paths
        {"/s", nullptr, "/s/zorvalit"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        // Building a std::string from a null pointer is undefined, so unset values are replaced
        // before they reach the trace.
        SCOPED_TRACE(std::string(c.stateHome ? c.stateHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(recoveryDirectory(c.stateHome, c.home), c.expected);
    }
}

TEST(RecoveryDirectoryTest, MakesMissingParentsForTheUserAlone) {
    const TempDir temp;
    // Neither "state" nor "deeper" exists yet, so the one call has to make three levels.
    const std::string directory = temp.file("state/deeper/zorvalit");
    Outcome why;
    ASSERT_EQ(makeRecoveryDirectory(directory, &why), 0) << describe(why);
    struct stat info {};
    ASSERT_EQ(::stat(directory.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Once there, it is fine as it is.
    EXPECT_EQ(makeRecoveryDirectory(directory, &why), 0) << describe(why);
}

TEST(RecoveryDirectoryTest, AFileInTheWayOrNoDirectoryIsRefusedWithAReason) {
    const TempDir temp;
    // The first case has a file where a parent should be, the second a file at the final name.
    // Both reasons name the full path asked for, not the parent in the way.
    ASSERT_TRUE(writeFile(temp.file("state"), "not a directory"));
    Outcome why;
    EXPECT_EQ(makeRecoveryDirectory(temp.file("state/zorvalit"), &why), -1);
    EXPECT_EQ(describe(why), temp.file("state/zorvalit") + ": Not a directory");
    ASSERT_TRUE(writeFile(temp.file("plain"), ""));
    EXPECT_EQ(makeRecoveryDirectory(temp.file("plain"), &why), -1);
    EXPECT_EQ(describe(why), temp.file("plain") + ": Not a directory");
    EXPECT_EQ(makeRecoveryDirectory("", &why), -1);
    EXPECT_EQ(describe(why), "no directory for recovery files (HOME is not set)");
}

// stat follows links, so a link reports the mode of the folder it leads to. A failed stat gives 0,
// which matches no mode expected in the table.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A folder that existed as 0755, or a link to a 0777 one, let another local
// user read the copies. The user's own is made 0700; one that belongs to
// another user is refused.
TEST(RecoveryDirectoryTest, AFolderOthersMayUseIsMadePrivateOrRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "gives folders to another user, so needs root";
    const TempDir temp;
    // Without this the later "Permission denied" could come from the temporary folder instead of
    // the one under test.
    ASSERT_EQ(::chmod(temp.path.c_str(), 0755), 0);   // others may look inside
    const std::string directory = temp.file("zorvalit");
    const std::string target = temp.file("shared");
    // The lambdas run later, in the loop, once the old folders are gone. They call chmod after
    // mkdir because the umask may cut the mode given to mkdir.
    const struct Case {
        const char* what;
        std::function<void()> make;
        int result;
        std::string why;
        mode_t mode;   // of the folder the files go to, after
    } cases[] = {
        {"the user's, 0755", [&] { ::mkdir(directory.c_str(), 0755); ::chmod(directory.c_str(), 0755); }, 0, "",
         0700},
        {"a link to the user's, 0777",
         [&] {
             ::mkdir(target.c_str(), 0777);
             ::chmod(target.c_str(), 0777);
             ::symlink(target.c_str(), directory.c_str());
         },
         0, "", 0700},
        {"a link to another user's, 0777",
         [&] {
             ::mkdir(target.c_str(), 0777);
             ::chmod(target.c_str(), 0777);
             ::chown(target.c_str(), unprivilegedUid(), unprivilegedGid());
             ::symlink(target.c_str(), directory.c_str());
         },
         -1, directory + ": belongs to another user", 0777},
        {"another user's, 0700",
         [&] {
             ::mkdir(directory.c_str(), 0700);
             ::chown(directory.c_str(), unprivilegedUid(), unprivilegedGid());
         },
         -1, directory + ": belongs to another user", 0700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // remove_all deletes a link itself and not what it points to, so the target needs its own
        // removal.
        std::filesystem::remove_all(directory, ignored);
        std::filesystem::remove_all(target, ignored);
        c.make();
        // A copy as an older editor left it, readable by all.
        const std::string copy = directory + "/1-2.sff";
        if (c.result == 0) {
            ASSERT_TRUE(writeFile(copy, "unsaved work"));
            ASSERT_EQ(::chmod(copy.c_str(), 0644), 0);
        }
        Outcome why;
        EXPECT_EQ(makeRecoveryDirectory(directory, &why), c.result);
        EXPECT_EQ(describe(why), c.why);
        // A refused folder must keep the mode it was made with; an accepted one is narrowed to
        // 0700, also when reached through a link.
        EXPECT_EQ(modeOf(directory), c.mode);
        if (c.result != 0) continue;
        // The copy is 0644, so a denial here can come only from the folder's mode.
        const std::string seen = runUnprivileged([&] {
            const int fd = ::open(copy.c_str(), O_RDONLY);
            if (fd >= 0) ::close(fd);
            return fd >= 0 ? std::string("read") : std::string(std::strerror(errno));
        });
        EXPECT_EQ(seen, "Permission denied");
    }
}

}  // namespace
