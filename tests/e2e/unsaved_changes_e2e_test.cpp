// SPDX-License-Identifier: GPL-3.0-or-later
// The unsaved-changes question on the real binary: each way of quitting asks
// once the document is changed, and each answer does what it says.

#include "e2e/dialog_driver.h"
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Panel;
using namespace e2e::spots;

// Each test gets its own editor, already running on a three-frame generic.sff when the test body
// begins; the tests then differ in how they quit or start anew and in the answer they give.
class UnsavedChangesTest : public ::testing::Test {
protected:
    // The file has to exist, and its bytes be kept, before the editor starts, so that `original`
    // is surely the state before any edit. A fatal failure here makes GoogleTest skip the test
    // body.
    void SetUp() override {
        saveAnimation(standingSequence({500, 500, 750}), editor.workFile("generic.sff"));
        original = e2e::readFile(editor.workFile("generic.sff"));
        ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    }

    // 450 tenths of a degree on TORSO of frame 0: the title gets its mark.
    void turnTheTorso(const Panel& panel) {
        panel.typeInto(kSpinXy, "450");
        panel.press("Return");
        ASSERT_TRUE(waitForTitle(std::string(e2e::kPanelTitle) + " - *generic.sff"));
    }

    // Looks every 100 ms for about 5 s, since the title changes some time after the key press. The
    // match is exact, so a missing or extra `*` counts as a different title. On timeout it reports
    // the title last seen, and the caller's ASSERT_TRUE ends the step.
    bool waitForTitle(const std::string& title) {
        for (int waited = 0; waited <= 5000; waited += 100) {
            if (e2e::windowTitle(panelId) == title) return true;
            e2e::pauseMs(100);
        }
        ADD_FAILURE() << "title: " << e2e::windowTitle(panelId);
        return false;
    }

    // Waits for the exit first: the log and the recovery files are judged only once the process
    // has ended. It returns void because ASSERT_TRUE needs that.
    void expectExitedCleanly() {
        ASSERT_TRUE(editor.waitForExit());
        EXPECT_TRUE(editor.exitedWithZero());
        EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), e2e::kLogAfterRun);
        // Answered on purpose: nothing is left to recover.
        EXPECT_EQ(e2e::recoveryFileNames(editor.stateHome), std::vector<std::string>{});
    }

    EditorProcess editor;
    std::string panelId, previewId;
    // Bytes of generic.sff before the edit; Don't Save must leave the file equal to them.
    std::string original;
};

TEST_F(UnsavedChangesTest, ExitAsksCancelKeepsTheEditorAndDontSaveEndsItWithoutSaving) {
    const Panel panel(panelId);
    turnTheTorso(panel);

    panel.takeFocus();
    panel.click(kButtonExit);
    ASSERT_TRUE(e2e::answerDialog(e2e::kUnsavedChangesTitle, "Escape"));
    // Time for a wrongly accepted quit to take effect; checked at once, the editor could still be
    // running on its way out.
    e2e::pauseMs(500);
    EXPECT_TRUE(editor.running());
    EXPECT_FALSE(e2e::windowShown(e2e::kUnsavedChangesTitle));
    EXPECT_EQ(e2e::windowTitle(panelId), std::string(e2e::kPanelTitle) + " - *generic.sff");

    panel.takeFocus();
    panel.click(kButtonExit);
    ASSERT_TRUE(e2e::answerDialog(e2e::kUnsavedChangesTitle, "alt+n"));
    expectExitedCleanly();
    EXPECT_EQ(e2e::readFile(editor.workFile("generic.sff")), original);
    EXPECT_EQ(editor.standardError(), "");
}

TEST_F(UnsavedChangesTest, ClosingThePanelAsksAndSaveWritesTheChangeThenEnds) {
    const Panel panel(panelId);
    turnTheTorso(panel);

    ASSERT_EQ(e2e::closeWindow(panelId), 0);
    ASSERT_TRUE(e2e::answerDialog(e2e::kUnsavedChangesTitle, "Return"));   // Save is the default
    expectExitedCleanly();
    FrameSequence saved;
    ASSERT_EQ(saved.load(editor.workFile("generic.sff").c_str()), 0);
    ASSERT_EQ(saved.count(), 3);
    // 450 tenths are 45 degrees, and 45 * pi / 180 = 0.78539819: the file holds radians.
    EXPECT_FLOAT_EQ(saved.frameAt(0).limbs[TORSO].angleXY, 0.78539819f);
    EXPECT_EQ(editor.standardError(), "");
}

// Ctrl+N is File > New: it asks first, in either window.
TEST_F(UnsavedChangesTest, CtrlNAsksCancelKeepsTheChangesAndDontSaveStartsAnew) {
    const Panel panel(panelId);
    turnTheTorso(panel);

    panel.press("ctrl+n");
    ASSERT_TRUE(e2e::answerDialog(e2e::kUnsavedChangesTitle, "Escape"));
    e2e::pauseMs(500);
    EXPECT_EQ(e2e::windowTitle(panelId), std::string(e2e::kPanelTitle) + " - *generic.sff");

    // The second Ctrl+N goes to the preview, which needs the keyboard focus before a key sent
    // without a window id reaches it.
    e2e::run("xdotool windowfocus --sync " + previewId);
    e2e::pauseMs(200);
    e2e::run("xdotool key ctrl+n");
    ASSERT_TRUE(e2e::answerDialog(e2e::kUnsavedChangesTitle, "alt+n"));
    ASSERT_TRUE(waitForTitle(std::string(e2e::kPanelTitle) + " - Untitled"));
    EXPECT_EQ(e2e::readFile(editor.workFile("generic.sff")), original);

    // The new document has nothing unsaved: Ctrl+Q ends at once.
    panel.takeFocus();
    panel.press("ctrl+q");
    expectExitedCleanly();
}

TEST_F(UnsavedChangesTest, EscapeInThePreviewAsksToo) {
    const Panel panel(panelId);
    turnTheTorso(panel);

    // In the preview Escape is a way to quit, while in the question itself it means Cancel.
    e2e::holdKey(previewId, "Escape");
    ASSERT_TRUE(e2e::answerDialog(e2e::kUnsavedChangesTitle, "alt+n"));
    expectExitedCleanly();
    EXPECT_EQ(e2e::readFile(editor.workFile("generic.sff")), original);
}

}  // namespace
