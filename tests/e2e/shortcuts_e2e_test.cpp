// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "anim/scene_file.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using e2e::EditorProcess;
using e2e::Panel;
using namespace e2e::spots;

// The preview with the keyboard focus; keys go to it as typed, and it takes
// them in their order.
void pressInPreview(const std::string& previewId, const std::string& keys) {
    e2e::run("xdotool windowfocus --sync " + previewId);
    e2e::pauseMs(200);
    e2e::run("xdotool key --delay 50 " + keys);
}

// The file once it holds something other than `before`; empty after 10 s.
std::string changedFrom(const std::string& path, const std::string& before) {
    for (int waited = 0; waited <= 10000; waited += 100) {
        const std::string now = e2e::readFile(path);
        if (!now.empty() && now != before) return now;
        e2e::pauseMs(100);
    }
    return "";
}

std::vector<std::int32_t> intervalsIn(const std::string& path) {
    FrameSequence saved;
    EXPECT_EQ(saved.load(path.c_str()), 0) << path;
    std::vector<std::int32_t> intervals;
    for (std::int32_t i = 0; i < saved.count(); ++i) intervals.push_back(saved.interval(i));
    return intervals;
}

// Ctrl+D copies the current frame after itself, so the saved intervals tell
// which frame the keys before it made current.
TEST(ShortcutsEndToEndTest, FrameKeysCtrlDCtrlSAndCtrlQWorkInThePreview) {
    EditorProcess editor;
    const std::string file = editor.workFile("generic.sff");
    saveAnimation(standingSequence({500, 600, 700}), file);
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));

    std::string saved = e2e::readFile(file);
    pressInPreview(previewId, "Next ctrl+d ctrl+s");
    saved = changedFrom(file, saved);
    EXPECT_EQ(intervalsIn(file), (std::vector<std::int32_t>{500, 600, 600, 700}));

    // From the last frame Page Down wraps to frame 0.
    pressInPreview(previewId, "End Next ctrl+d ctrl+s");
    saved = changedFrom(file, saved);
    EXPECT_EQ(intervalsIn(file), (std::vector<std::int32_t>{500, 500, 600, 600, 700}));

    // From frame 0 Page Up wraps to the last frame.
    pressInPreview(previewId, "Home Prior ctrl+d ctrl+s");
    saved = changedFrom(file, saved);
    EXPECT_EQ(intervalsIn(file), (std::vector<std::int32_t>{500, 500, 600, 600, 700, 700}));

    // Nothing is unsaved, so Ctrl+Q ends at once.
    pressInPreview(previewId, "ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(editor.standardError(), "");
}

// After Ctrl+Page Down in the preview the panel edits the second figure.
TEST(ShortcutsEndToEndTest, CtrlPageDownInThePreviewSelectsTheNextFigure) {
    EditorProcess editor;
    const std::string file = editor.workFile("pair.zscene");
    Scene pair = Scene::ofSequence(standingSequence({500, 600}));
    ASSERT_EQ(pair.addCopyOf(0), 1);
    ASSERT_EQ(saveScene(pair, file.c_str()), 0);
    editor.arguments = {file};
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    std::string saved = e2e::readFile(file);
    pressInPreview(previewId, "ctrl+Next");
    panel.takeFocus();
    panel.typeInto(kSpinXy, "450");
    panel.press("Return");
    panel.press("ctrl+s");
    saved = changedFrom(file, saved);
    ASSERT_FALSE(saved.empty());
    Scene edited;
    ASSERT_EQ(loadScene(file.c_str(), edited), 2);
    ASSERT_EQ(edited.figureCount(), 2);
    EXPECT_EQ(edited.frameAt(0, 0).limbs[TORSO].angleXY, pair.frameAt(0, 0).limbs[TORSO].angleXY);
    EXPECT_NE(edited.frameAt(1, 0).limbs[TORSO].angleXY, pair.frameAt(1, 0).limbs[TORSO].angleXY);

    panel.press("ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

TEST(ShortcutsEndToEndTest, CtrlDCtrlZAndCtrlSWorkInThePanelWhileItsEntryHasTheFocus) {
    EditorProcess editor;
    saveAnimation(standingSequence({500, 600}), editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    panel.typeInto(kEntryFile, "copy.sff");
    panel.press("ctrl+d");
    panel.press("ctrl+d");
    panel.press("ctrl+z");
    panel.press("ctrl+s");
    ASSERT_FALSE(changedFrom(editor.workFile("copy.sff"), "").empty());
    EXPECT_EQ(intervalsIn(editor.workFile("copy.sff")), (std::vector<std::int32_t>{500, 500, 600}));

    panel.press("ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

}  // namespace
