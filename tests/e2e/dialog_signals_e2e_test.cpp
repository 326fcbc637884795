// SPDX-License-Identifier: GPL-3.0-or-later
// Signals while a dialog is up, on the real binary: each dialog runs a main
// loop of its own, and the run still ends through the shutdown steps, with
// the unsaved change kept for recovery.

#include "e2e/dialog_driver.h"
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using e2e::EditorProcess;
using e2e::Panel;
using namespace e2e::spots;

struct DialogCase {
    const char* name;
    std::vector<std::string> keys;   // to the panel, each pressed in turn, to bring the dialog up
    bool asksFirst;                  // the unsaved change is asked about first: Don't Save
    const char* title;               // the dialog's window
    int signal;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

// Starts the editor on generic.sff and turns TORSO of frame 0 by 450 tenths
// of a degree, not saved.
::testing::AssertionResult startWithAChange(EditorProcess& editor, std::string& panelId) {
    saveAnimation(standingSequence({500, 500}), editor.workFile("generic.sff"));
    std::string previewId;
    ::testing::AssertionResult started = editor.startWithWindows(panelId, previewId);
    if (!started) return started;
    const Panel panel(panelId);
    panel.typeInto(kSpinXy, "450");
    panel.press("Return");
    const std::string changed = std::string(e2e::kPanelTitle) + " - *generic.sff";
    for (int waited = 0; waited <= 5000 && e2e::windowTitle(panelId) != changed; waited += 100) e2e::pauseMs(100);
    if (e2e::windowTitle(panelId) != changed) return ::testing::AssertionFailure() << e2e::windowTitle(panelId);
    panel.takeFocus();
    return ::testing::AssertionSuccess();
}

// Ended through the shutdown steps, the change kept for recovery.
void expectCleanEndWithTheChangeKept(EditorProcess& editor) {
    ASSERT_TRUE(editor.waitForExit(10000)) << "still running";
    EXPECT_TRUE(editor.exitedWithZero()) << "status " << editor.status;
    EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), e2e::kLogAfterRun);
    const std::vector<std::string> copies = e2e::recoveryCopies(editor.stateHome);
    ASSERT_EQ(copies.size(), 1u);
    FrameSequence kept;
    ASSERT_EQ(kept.load(copies[0].c_str()), 0);
    EXPECT_FLOAT_EQ(kept.frameAt(0).limbs[TORSO].angleXY, 0.78539819f);
}

class SignalWhileADialogIsUp : public ::testing::TestWithParam<DialogCase> {};

TEST_P(SignalWhileADialogIsUp, EndsTheRunThroughShutdownAndKeepsTheChange) {
    const DialogCase& c = GetParam();
    EditorProcess editor;
    std::string panelId;
    ASSERT_TRUE(startWithAChange(editor, panelId));
    const Panel panel(panelId);
    for (const std::string& key : c.keys) panel.press(key);
    if (c.asksFirst) {
        ASSERT_TRUE(e2e::answerDialog(e2e::kUnsavedChangesTitle, "alt+n"));
    }
    ASSERT_FALSE(e2e::findWindow(c.title, 10000).empty()) << c.title;
    e2e::pauseMs(300);   // well into its own loop
    editor.signal(c.signal);
    expectCleanEndWithTheChangeKept(editor);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SignalWhileADialogIsUp,
    ::testing::Values(DialogCase{"OpenWithTerminate", {"ctrl+o"}, true, "Open Animation", SIGTERM},
                      DialogCase{"SaveAsWithInterrupt", {"ctrl+shift+s"}, false, "Save Animation As", SIGINT},
                      DialogCase{"ExportWithTerminate", {"alt+f", "e"}, false, "Export Animation", SIGTERM},
                      DialogCase{"ExportWithHangUp", {"alt+f", "e"}, false, "Export Animation", SIGHUP},
                      // The question, with the Save As behind its Save to come.
                      DialogCase{"UnsavedChangesWithTerminate", {"ctrl+q"}, false, e2e::kUnsavedChangesTitle, SIGTERM},
                      DialogCase{"AboutWithInterrupt", {"alt+h", "a"}, false, "About Zorvalit", SIGINT},
                      DialogCase{"ShortcutsWithTerminate", {"alt+h", "k"}, false, "Keyboard Shortcuts", SIGTERM}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// GTK's own question in a chooser (replace the file?) runs a loop inside the
// chooser's loop: both end.
TEST(SignalWhileADialogIsUp, AChoosersOwnQuestionEndsToo) {
    EditorProcess editor;
    std::string panelId;
    ASSERT_TRUE(startWithAChange(editor, panelId));
    const std::string before = e2e::readFile(editor.workFile("generic.sff"));
    Panel(panelId).press("ctrl+shift+s");
    const std::string chooser = e2e::findWindow("Save Animation As", 10000);
    ASSERT_FALSE(chooser.empty());
    e2e::pauseMs(500);
    // The name is typed in already: generic.sff, which exists.
    e2e::run("xdotool windowfocus --sync " + chooser);
    e2e::run("xdotool key Return");
    e2e::pauseMs(1500);
    ASSERT_TRUE(editor.running());
    editor.signal(SIGTERM);
    expectCleanEndWithTheChangeKept(editor);
    // Not an answer: the file was not replaced, by the question or before it.
    EXPECT_EQ(e2e::readFile(editor.workFile("generic.sff")), before);
}

}  // namespace
