// SPDX-License-Identifier: GPL-3.0-or-later
// Save As through GTK's own file chooser, typed into as a user types.
#include "e2e/dialog_driver.h"
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Panel;

constexpr char kSaveAsTitle[] = "Save Animation As";

// A name typed without its extension is saved with the animation files'
// one, so that Open and Save As, which show those, show it.
TEST(SaveAsEndToEndTest, ANameTypedWithoutItsExtensionIsSavedWithIt) {
    EditorProcess editor;
    saveAnimation(standingSequence({500, 600}), editor.workFile("walk.sff"));
    editor.arguments = {"walk.sff"};
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    panel.press("ctrl+shift+s");
    ASSERT_TRUE(e2e::answerDialog(kSaveAsTitle, "ctrl+a"));
    e2e::run("xdotool type --delay 20 jumpingjack");
    e2e::pauseMs(300);
    e2e::run("xdotool key Return");
    ASSERT_TRUE(e2e::waitForFile(editor.workFile("jumpingjack.sff")));
    EXPECT_FALSE(std::filesystem::exists(editor.workFile("jumpingjack")));
    FrameSequence saved;
    ASSERT_EQ(saved.load(editor.workFile("jumpingjack.sff").c_str()), 0);
    EXPECT_EQ(saved.count(), 2);

    panel.takeFocus();
    panel.press("ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

}  // namespace
