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
        e2e::pauseMs(300);
        // A leading slash opens the chooser's location entry.
        e2e::run("xdotool type --delay 20 '" + walk + "'");
        e2e::pauseMs(300);
        e2e::run("xdotool key Return");
        const std::string list = listFolder + "/recently-used.xbel";
        ASSERT_TRUE(e2e::waitForFile(list));
        e2e::pauseMs(500);   // the chooser's manager writes on an idle turn of the main loop

        e2e::holdKey(previewId, "Escape");
        ASSERT_TRUE(editor.waitForExit());
        EXPECT_EQ(editor.standardError(), "");
        EXPECT_NE(e2e::readFile(list).find("file://" + walk), std::string::npos);
        struct stat folder {};
        ASSERT_EQ(stat(listFolder.c_str(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        EXPECT_EQ(std::filesystem::exists(editor.home + "/.local/share"), !setting.dataHomeSet);
    }
}

}  // namespace
