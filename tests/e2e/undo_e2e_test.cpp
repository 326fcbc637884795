// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Panel;
using namespace e2e::spots;

// Checks undo and redo by what the editor writes: after each step the animation is saved under a
// fresh name and its bytes are compared with those of an earlier state. The test builds four
// steps, undoes them all, redoes two, and then makes a new change that must end the redoing.
// Saving happens between the steps, so the comparisons hold only if typing a file name and saving
// add no undo step of their own.
class UndoSession {
public:
    // Keeps references, so the editor and the panel must outlive the session.
    UndoSession(EditorProcess& editor, const Panel& panel) : editor_(editor), panel_(panel) {}

    // Saves under a name of its own and returns the file's bytes.
    std::string saved() {
        // The number goes up with each call, so a file's name depends on how many saves came
        // before it.
        const std::string name = "state" + std::to_string(++saves_) + ".sff";
        panel_.typeInto(kEntryFile, name);
        panel_.click(kButtonSave);
        EXPECT_TRUE(e2e::waitForFile(editor_.workFile(name))) << name;
        return e2e::readFile(editor_.workFile(name));
    }

private:
    EditorProcess& editor_;
    const Panel& panel_;
    int saves_ = 0;
};

TEST(UndoEndToEndTest, UndoAndRedoFromBothWindowsGiveBackTheSavedFilesByteForByte) {
    EditorProcess editor;
    FrameSequence start = standingSequence({500, 600, 750});
    start.setEasing(2, SINUS);
    saveAnimation(start, editor.workFile("generic.sff"));
    const std::string original = e2e::readFile(editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);
    UndoSession session(editor, panel);

    // Four steps: typed digits, two separate clicks on an arrow, New Frame.
    panel.typeInto(kSpinXy, "450");
    panel.press("Return");
    const std::string typed = session.saved();
    panel.click(kSpinXyUpArrow);
    const std::string firstClick = session.saved();
    panel.click(kSpinXyUpArrow);
    const std::string secondClick = session.saved();
    panel.click(kButtonNew);
    const std::string newFrame = session.saved();
    // New makes four frames out of three: 4 + 4 * 233 = 936 bytes, where three would give 703.
    ASSERT_EQ(newFrame.size(), 4 + 4 * 233u);
    // Neighbouring states must differ, or an undo that did nothing could pass below.
    ASSERT_NE(typed, original);
    ASSERT_NE(firstClick, typed);
    ASSERT_NE(secondClick, firstClick);

    // A spin holding the focus leaves Ctrl+Z to the menus.
    panel.click(kSpinXy);
    panel.press("ctrl+z");
    EXPECT_EQ(session.saved(), secondClick);
    panel.press("ctrl+z");
    EXPECT_EQ(session.saved(), firstClick);
    panel.press("ctrl+z");
    EXPECT_EQ(session.saved(), typed);
    panel.press("ctrl+z");
    EXPECT_EQ(session.saved(), original);

    panel.press("ctrl+shift+z");
    EXPECT_EQ(session.saved(), typed);
    // This redo goes through the preview. No file shows when it is done, so a fixed pause stands
    // in, and the panel needs the focus back before the next name is typed.
    e2e::run("xdotool windowfocus --sync " + previewId);
    e2e::pauseMs(200);
    e2e::run("xdotool key ctrl+y");
    e2e::pauseMs(500);
    panel.takeFocus();
    EXPECT_EQ(session.saved(), firstClick);

    // A new change drops what could have been redone.
    panel.click(kButtonDelete);
    panel.press("ctrl+y");
    const std::string afterDelete = session.saved();
    FrameSequence expected;
    // The tenth save is the one just above, after the second redo. Erasing its frame 0 gives what
    // Delete must leave, provided the Ctrl+Y after it did nothing.
    ASSERT_EQ(expected.load(editor.workFile("state10.sff").c_str()), 0);
    expected.eraseAt(0);
    saveAnimation(expected, editor.workFile("expected.sff"));
    EXPECT_EQ(afterDelete, e2e::readFile(editor.workFile("expected.sff")));

    panel.click(kButtonExit);
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

}  // namespace
