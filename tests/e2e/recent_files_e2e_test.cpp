// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Panel;

// GTK's keeper of the list has written the use the chooser told it, a
// while after the chooser closed, from the main loop; it would complain on
// standard error had it found no folder. Its record calls the program with
// %u; the editor's own, written when it loaded the file, with %f. A record
// with two uses is one of them read and added to by the other, and on a
// busy machine the keeper was seen to write its own over the editor's.
bool waitForChoosersUse(const std::string& list, const std::string& uri, int timeoutMs = 20000) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        const std::string text = e2e::readFile(list);
        const size_t entry = text.find("href=\"" + uri + "\"");
        const bool twice = entry != std::string::npos && text.find("count=\"2\"", entry) != std::string::npos;
        const bool keepers = entry != std::string::npos &&
                             text.find("exec=\"&apos;zorvalit %u&apos;\"", entry) != std::string::npos;
        if (twice || keepers) return true;
        e2e::pauseMs(50);
    }
    return false;
}

// A home with nothing in it, or one whose XDG_DATA_HOME does not exist yet:
// the file opened through File > Open goes into the list GTK keeps there,
// in a folder the editor makes (0700), and GTK's own manager of the list,
// which the chooser uses, finds the folder and says nothing.
TEST(RecentFilesEndToEndTest, AnEmptyHomeGetsItsDataFolderAndTheFileOpened) {
    struct Home {
        const char* what;
        bool dataHomeSet;
    };
    for (const Home& setting : {Home{"HOME alone", false}, Home{"XDG_DATA_HOME not made yet", true}}) {
        SCOPED_TRACE(setting.what);
        EditorProcess editor;
        editor.home = editor.scratch.file("home");
        std::filesystem::create_directories(editor.home);
        editor.dataHome = setting.dataHomeSet ? editor.scratch.file("xdg/data") : "";
        const std::string listFolder = setting.dataHomeSet ? editor.dataHome : editor.home + "/.local/share";
        saveAnimation(standingSequence({500}), editor.workFile("generic.sff"));
        const std::string walk = editor.workFile("walk.sff");
        saveAnimation(standingSequence({500, 600}), walk);
        std::string panelId, previewId;
        ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
        const Panel panel(panelId);

        panel.press("ctrl+o");
        const std::string chooser = e2e::findWindow("Open Animation");
        ASSERT_FALSE(chooser.empty());
        e2e::run("xdotool windowfocus --sync " + chooser);
        // Ctrl+L opens the chooser's location entry empty, for a name in the
        // folder shown. A whole path typed there passes /tmp, whose many
        // entries the entry reads in the background; the completion it
        // makes when they are in was seen to put the text back to "/tmp/"
        // on a busy machine, and Return then opened nothing.
        e2e::run("xdotool key ctrl+l");
        e2e::run("xdotool type --delay 20 walk.sff");
        e2e::run("xdotool key Return");
        const std::string list = listFolder + "/recently-used.xbel";
        ASSERT_TRUE(waitForChoosersUse(list, "file://" + walk)) << e2e::readFile(list);
        // Escape during the load would cancel it rather than end the editor.
        const std::string opened = std::string(e2e::kPanelTitle) + " - walk.sff";
        ASSERT_TRUE(e2e::waitForTitle(panelId, opened)) << e2e::windowTitle(panelId);

        ASSERT_TRUE(editor.quitWithEscape(previewId));
        EXPECT_EQ(editor.standardError(), "");
        EXPECT_NE(e2e::readFile(list).find("file://" + walk), std::string::npos);
        struct stat folder {};
        ASSERT_EQ(stat(listFolder.c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        EXPECT_EQ(std::filesystem::exists(editor.home + "/.local/share"), !setting.dataHomeSet);
    }
}

}  // namespace
