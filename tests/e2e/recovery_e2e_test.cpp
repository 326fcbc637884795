// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery on the real binary: a kill after an edit loses nothing, and two
// editors in one home directory keep their copies apart.

#include "e2e/dialog_driver.h"
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace {

using e2e::EditorProcess;
using e2e::Panel;
using namespace e2e::spots;

void writeAnimation(const EditorProcess& editor) {
    saveAnimation(standingSequence({500, 500, 750}), editor.workFile("generic.sff"));
}

// Tenths of a degree on TORSO of frame 0. The pointer leaves first: a move
// with --sync to where it already is (the same spot of another editor's
// panel) would wait for motion that never comes.
void turnTheTorso(const Panel& panel, const std::string& tenths) {
    e2e::run("xdotool mousemove 1500 950");
    panel.takeFocus();
    panel.typeInto(kSpinXy, tenths);
    panel.press("Return");
}

bool waitForTitle(const std::string& windowId, const std::string& title) {
    for (int waited = 0; waited <= 10000; waited += 100) {
        if (e2e::windowTitle(windowId) == title) return true;
        e2e::pauseMs(100);
    }
    ADD_FAILURE() << "title: " << e2e::windowTitle(windowId);
    return false;
}

TEST(RecoveryEndToEndTest, AnEditBeforeAKillIsRecoveredAndSavedByteForByte) {
    EditorProcess editor;
    writeAnimation(editor);
    const std::string original = e2e::readFile(editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    turnTheTorso(Panel(panelId), "450");
    ASSERT_TRUE(e2e::waitForCopies(editor.stateHome, 1, 3000));
    const std::string copy = e2e::readFile(e2e::recoveryCopies(editor.stateHome)[0]);
    editor.signal(SIGKILL);
    ASSERT_TRUE(editor.waitForExit());

    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    ASSERT_TRUE(e2e::answerDialog(e2e::kRecoverTitle, "Return"));   // Recover is the default
    ASSERT_TRUE(waitForTitle(panelId, std::string(e2e::kPanelTitle) + " - *generic.sff"));
    const Panel panel(panelId);
    panel.click(kButtonSave);   // the entry names the original file
    ASSERT_TRUE(waitForTitle(panelId, std::string(e2e::kPanelTitle) + " - generic.sff"));

    const std::string saved = e2e::readFile(editor.workFile("generic.sff"));
    EXPECT_EQ(saved, copy);
    EXPECT_NE(saved, original);
    FrameSequence reread;
    ASSERT_EQ(reread.load(editor.workFile("generic.sff").c_str()), 0);
    EXPECT_FLOAT_EQ(reread.frameAt(0).limbs[TORSO].angleXY, 0.78539819f);

    panel.takeFocus();
    panel.click(kButtonExit);   // saved: no question
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(e2e::recoveryFileNames(editor.stateHome), std::vector<std::string>{});
}

// A running editor's copy is never offered, taken or overwritten by another;
// once its editor is killed the next start offers it, and only it.
TEST(RecoveryEndToEndTest, TwoEditorsInOneHomeKeepTheirCopiesApart) {
    EditorProcess first;
    EditorProcess second;
    EditorProcess third;
    second.stateHome = third.stateHome = first.stateHome;
    const std::string& state = first.stateHome;
    for (const EditorProcess* editor : {&first, &second, &third}) writeAnimation(*editor);

    std::string firstPanel, firstPreview;
    ASSERT_TRUE(first.startWithWindows(firstPanel, firstPreview));
    turnTheTorso(Panel(firstPanel), "450");
    ASSERT_TRUE(e2e::waitForCopies(state, 1, 3000));
    const std::string firstCopyName = e2e::recoveryCopies(state)[0];
    const std::string firstCopy = e2e::readFile(firstCopyName);

    ASSERT_TRUE(second.start());
    const std::string secondPanel = e2e::findWindowBesides(e2e::kPanelTitle, {firstPanel});
    ASSERT_FALSE(secondPanel.empty());
    e2e::pauseMs(1500);
    EXPECT_FALSE(e2e::windowShown(e2e::kRecoverTitle));
    turnTheTorso(Panel(secondPanel), "300");
    ASSERT_TRUE(e2e::waitForCopies(state, 2, 3000));
    e2e::pauseMs(500);
    EXPECT_EQ(e2e::readFile(firstCopyName), firstCopy);

    first.signal(SIGKILL);
    ASSERT_TRUE(first.waitForExit());
    ASSERT_TRUE(third.start());
    ASSERT_TRUE(e2e::answerDialog(e2e::kRecoverTitle, "alt+d"));   // Discard
    // The killed editor's window ids may be given to the new one.
    const std::string thirdPanel = e2e::findWindowBesides(e2e::kPanelTitle, {secondPanel});
    ASSERT_FALSE(thirdPanel.empty());
    e2e::pauseMs(500);
    EXPECT_FALSE(e2e::windowShown(e2e::kRecoverTitle));   // the second editor's copy is not offered
    std::vector<std::string> copies = e2e::recoveryCopies(state);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0], firstCopyName);

    // SIGTERM never asks and leaves the copy; the third editor has nothing
    // unsaved and ends at once.
    second.signal(SIGTERM);
    ASSERT_TRUE(second.waitForExit());
    EXPECT_TRUE(second.exitedWithZero());
    EXPECT_EQ(e2e::recoveryCopies(state), copies);
    third.signal(SIGTERM);
    ASSERT_TRUE(third.waitForExit());
    EXPECT_TRUE(third.exitedWithZero());
    const std::string stem = std::filesystem::path(copies[0]).stem().string();
    EXPECT_EQ(e2e::recoveryFileNames(state), (std::vector<std::string>{stem + ".name", stem + ".sff"}));
}

}  // namespace
