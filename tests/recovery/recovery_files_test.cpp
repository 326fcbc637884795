// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/recovery_reason.h"
#include "recovery/recovery_files.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(RecoveryFilesTest, OneStemNamesTheDocumentItsNameAndItsLock) {
    const RecoveryFiles files{"/s/zorvalit", recoveryStem(1798062346567665, 21406)};
    EXPECT_EQ(files.stem, "1798062346567665-21406");
    EXPECT_EQ(files.document(), "/s/zorvalit/1798062346567665-21406.sff");
    EXPECT_EQ(files.originalName(), "/s/zorvalit/1798062346567665-21406.name");
    EXPECT_EQ(files.lock(), "/s/zorvalit/1798062346567665-21406.lock");
}

TEST(RecoveryFilesTest, OnlyStartAndProcessInDecimalMakeAStem) {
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

TEST(RecoveryFilesTest, TheOriginalNameIsKeptByteForByte) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    EXPECT_EQ(readOriginalName(files), "");   // none yet
    RecoveryStatus why;
    ASSERT_EQ(writeOriginalName(files, "/home/a b/walk.sff", why), 0) << describeRecoveryStatus(why);
    EXPECT_EQ(readOriginalName(files), "/home/a b/walk.sff");
    // A name the file system spells in no character set, and a shorter one after it.
    const std::string latin1 = "/home/\xe4rger.sff";
    ASSERT_EQ(writeOriginalName(files, latin1, why), 0) << describeRecoveryStatus(why);
    EXPECT_EQ(readFile(files.originalName()), latin1);
    ASSERT_EQ(writeOriginalName(files, "", why), 0) << describeRecoveryStatus(why);
    EXPECT_EQ(readFile(files.originalName()), "");
    EXPECT_FALSE(std::filesystem::exists(files.originalName() + ".tmp"));
}

TEST(RecoveryFilesTest, AnUnwritableDirectoryGivesAReason) {
    const RecoveryFiles files{"/nonexistent-zorvalit-dir", "1-2"};
    RecoveryStatus why;
    EXPECT_EQ(writeOriginalName(files, "walk.sff", why), -1);
    EXPECT_EQ(describeRecoveryStatus(why), "/nonexistent-zorvalit-dir/1-2.name.tmp: No such file or directory");
}

TEST(RecoveryFilesTest, RemovingTheDocumentTakesItsNameAndLeavesTheLock) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    ASSERT_TRUE(writeFile(files.document(), "doc"));
    ASSERT_TRUE(writeFile(files.originalName(), "name"));
    ASSERT_TRUE(writeFile(files.lock(), ""));
    removeRecoveryDocument(files);
    EXPECT_FALSE(std::filesystem::exists(files.document()));
    EXPECT_FALSE(std::filesystem::exists(files.originalName()));
    EXPECT_TRUE(std::filesystem::exists(files.lock()));
    removeRecoveryDocument(files);   // nothing left: no error
}

}  // namespace
