// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file is read at start-up: whatever lies at its name, the
// read ends at once, with the text or a reason.
#include "panel/workplace/settings_text.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

void writeText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

TEST(SettingsTextTest, ReadsAPlainFileAndOneALinkNames) {
    TempDir dir;
    const std::string file = dir.file("settings.ini");
    writeText(file, std::string("[Workplace]\npanel-x=1\n\0tail", 25));
    std::string text, why;
    ASSERT_EQ(readSettingsText(file, &text, &why), SettingsText::kRead) << why;
    EXPECT_EQ(text, std::string("[Workplace]\npanel-x=1\n\0tail", 25));
    const std::string link = dir.file("link.ini");
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    text.clear();
    ASSERT_EQ(readSettingsText(link, &text, &why), SettingsText::kRead) << why;
    EXPECT_EQ(text.size(), 25u);
}

TEST(SettingsTextTest, AMissingFileIsAFirstStartAndSaysNothing) {
    TempDir dir;
    std::string text = "old", why;
    EXPECT_EQ(readSettingsText(dir.file("none/settings.ini"), &text, &why), SettingsText::kMissing);
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(why.empty());
}

// A FIFO no one writes would hold a blocking open for ever; a device gives
// endless bytes; a huge file is no settings file.
TEST(SettingsTextTest, RefusesWhatIsNoPlainFileOrTooLargeWithoutWaiting) {
    TempDir dir;
    const std::string fifo = dir.file("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.file("huge.ini");
    writeText(huge, "[Workplace]\n" + std::string(kLargestSettingsFile, '#'));
    const std::string largest = dir.file("largest.ini");
    writeText(largest, std::string(kLargestSettingsFile, '#'));
    const std::string dangling = dir.file("dangling.ini");
    ASSERT_EQ(::symlink(dir.file("gone").c_str(), dangling.c_str()), 0);

    const std::string refused[] = {fifo, "/dev/zero", dir.path, huge};
    for (const std::string& file : refused) {
        std::string text, why;
        EXPECT_EQ(readSettingsText(file, &text, &why), SettingsText::kRefused) << file;
        EXPECT_FALSE(why.empty()) << file;
        EXPECT_TRUE(text.empty()) << file;
    }
    std::string text, why;
    EXPECT_EQ(readSettingsText(largest, &text, &why), SettingsText::kRead) << "the largest allowed";
    EXPECT_EQ(text.size(), kLargestSettingsFile);
    EXPECT_EQ(readSettingsText(dangling, &text, &why), SettingsText::kMissing);
}

}  // namespace
