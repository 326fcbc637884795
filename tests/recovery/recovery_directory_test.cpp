// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/recovery_reason.h"
#include "recovery/recovery_directory.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(RecoveryDirectoryTest, FollowsTheXdgRuleForTheStateHome) {
    struct Case {
        const char* stateHome;
        const char* home;
        const char* expected;
    };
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
        SCOPED_TRACE(std::string(c.stateHome ? c.stateHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(recoveryDirectory(c.stateHome, c.home), c.expected);
    }
}

TEST(RecoveryDirectoryTest, MakesMissingParentsForTheUserAlone) {
    const TempDir temp;
    const std::string directory = temp.file("state/deeper/zorvalit");
    RecoveryStatus why;
    ASSERT_EQ(makeRecoveryDirectory(directory, why), 0) << describeRecoveryStatus(why);
    struct stat info {};
    ASSERT_EQ(::stat(directory.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Once there, it is fine as it is.
    EXPECT_EQ(makeRecoveryDirectory(directory, why), 0) << describeRecoveryStatus(why);
}

TEST(RecoveryDirectoryTest, AFileInTheWayOrNoDirectoryIsRefusedWithAReason) {
    const TempDir temp;
    ASSERT_TRUE(writeFile(temp.file("state"), "not a directory"));
    RecoveryStatus why;
    EXPECT_EQ(makeRecoveryDirectory(temp.file("state/zorvalit"), why), -1);
    EXPECT_EQ(describeRecoveryStatus(why), temp.file("state/zorvalit") + ": Not a directory");
    ASSERT_TRUE(writeFile(temp.file("plain"), ""));
    EXPECT_EQ(makeRecoveryDirectory(temp.file("plain"), why), -1);
    EXPECT_EQ(describeRecoveryStatus(why), temp.file("plain") + ": Not a directory");
    EXPECT_EQ(makeRecoveryDirectory("", why), -1);
    EXPECT_EQ(describeRecoveryStatus(why), "no directory for recovery files (HOME is not set)");
}

}  // namespace
