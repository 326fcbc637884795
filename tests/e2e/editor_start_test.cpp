// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/dialog_driver.h"
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using e2e::EditorProcess;
using e2e::kLogAfterRun;

const char kLogWhileRunning[] =
    "<HTML>\n<HEAD>\n<TITLE>LOG FILE</TITLE>\n</HEAD>\n<BODY bgcolor=#H000000>\n<FONT color=#H00FF00>";

// The log is buffered: while the editor runs, its file holds a beginning of
// the header and colour tag, never the closing lines.
void expectLogWhileRunning(const EditorProcess& editor) {
    EXPECT_TRUE(std::filesystem::exists(editor.workFile("cspl.htm")));
    const std::string log = e2e::readFile(editor.workFile("cspl.htm"));
    EXPECT_EQ(std::string(kLogWhileRunning).rfind(log, 0), 0u) << log;
}

void writeAnimation(const std::string& path) {
    FrameSequence sequence = standingSequence({500, 500});
    sequence.limbsAt(1)[ARMUPR].angleXY = 0.5f;
    saveAnimation(sequence, path);
}

TEST(EditorStartTest, EscapeInThePreviewEndsTheRunThroughShutdown) {
    EditorProcess editor;
    writeAnimation(editor.workFile("generic.sff"));
    std::string panel, preview;
    ASSERT_TRUE(editor.startWithWindows(panel, preview));

    // Until shutdown the log holds at most its header and colour tag.
    expectLogWhileRunning(editor);

    // Escape while the panel has the focus is not for the preview.
    e2e::holdKey(panel, "Escape");
    e2e::pauseMs(300);
    EXPECT_TRUE(editor.running());

    ASSERT_TRUE(editor.quitWithEscape(preview));
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), kLogAfterRun);
    EXPECT_EQ(e2e::lines(e2e::readFile(editor.workFile("cspl.htm"))).size(), 7u);
    // A normal start says nothing.
    EXPECT_EQ(editor.standardError(), "");
    EXPECT_EQ(editor.standardOutput(), "");
}

TEST(EditorStartTest, StartsWithoutAnAnimationInItsWorkingDirectory) {
    EditorProcess editor;
    std::string panel, preview;
    ASSERT_TRUE(editor.startWithWindows(panel, preview));

    // One line says why and what it uses instead: the installed default, or
    // the built-in figure where none is installed.
    const std::string said = editor.standardError();
    EXPECT_EQ(said.rfind("zorvalit: generic.sff: No such file or directory; ", 0), 0u) << said;
    EXPECT_EQ(e2e::lines(said).size(), 1u) << said;
    EXPECT_EQ(said.back(), '\n');

    ASSERT_TRUE(editor.quitWithEscape(preview));
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), kLogAfterRun);
}

// A generic.sff that announces 5 frames and holds 2 is the user's, damaged:
// the editor says why it did not open it, the document in its place is
// untitled, and Ctrl+S asks for a name instead of writing over the file.
TEST(EditorStartTest, ADamagedWorkingAnimationIsSaidAndNeverSavedOver) {
    EditorProcess editor;
    const std::string file = editor.workFile("generic.sff");
    saveAnimation(standingSequence({500, 600}), file);
    std::string damaged = e2e::readFile(file);
    damaged[0] = 5;
    ASSERT_TRUE(writeFile(file, damaged));
    std::string panel, preview;
    ASSERT_TRUE(editor.startWithWindows(panel, preview));

    const std::string said = editor.standardError();
    EXPECT_EQ(said.rfind("zorvalit: generic.sff: file ends after 2 of 5 frames; ", 0), 0u) << said;
    EXPECT_EQ(e2e::lines(said).size(), 1u) << said;
    EXPECT_EQ(e2e::windowTitle(panel), std::string(e2e::kPanelTitle) + " - Untitled");

    e2e::Panel(panel).press("ctrl+s");
    ASSERT_TRUE(e2e::answerDialog("Save Animation As", "Escape"));
    e2e::pauseMs(300);
    EXPECT_EQ(e2e::readFile(file), damaged);

    ASSERT_TRUE(editor.quitWithEscape(preview));
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(e2e::readFile(file), damaged);
}

TEST(EditorStartTest, InterruptTerminateAndHangUpEndTheRunThroughShutdown) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EditorProcess editor;
        writeAnimation(editor.workFile("generic.sff"));
        std::string panel, preview;
        ASSERT_TRUE(editor.startWithWindows(panel, preview));
        e2e::pauseMs(300);   // well into the main loop

        editor.signal(signal);
        ASSERT_TRUE(editor.waitForExit());
        EXPECT_TRUE(editor.exitedWithZero());
        EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), kLogAfterRun);
    }
}

TEST(EditorStartTest, ClosingThePreviewDoesNothing) {
    EditorProcess editor;
    writeAnimation(editor.workFile("generic.sff"));
    std::string panel, preview;
    ASSERT_TRUE(editor.startWithWindows(panel, preview));

    ASSERT_EQ(e2e::closeWindow(preview), 0);
    e2e::pauseMs(1000);
    EXPECT_TRUE(editor.running());
    EXPECT_EQ(e2e::findWindow(e2e::kPreviewTitle, 0), preview);
    expectLogWhileRunning(editor);

    // Still working: Escape in the preview ends it as usual.
    ASSERT_TRUE(editor.quitWithEscape(preview));
    EXPECT_TRUE(editor.exitedWithZero());
}

// Under a file-size limit the log cannot be written whole: the editor says so
// once, runs on and ends as usual, where the limit's signal used to end it.
TEST(EditorStartTest, ALogThatCannotBeWrittenIsSaidOnceAndTheEditorRunsOn) {
    EditorProcess editor;
    writeAnimation(editor.workFile("generic.sff"));
    editor.fileSizeLimit = 80;  // below the log's start, above the one line said
    std::string panel, preview;
    ASSERT_TRUE(editor.startWithWindows(panel, preview));
    e2e::pauseMs(300);
    EXPECT_TRUE(editor.running());

    ASSERT_TRUE(editor.quitWithEscape(preview));
    EXPECT_TRUE(editor.exitedWithZero()) << "status " << editor.status;
    EXPECT_EQ(editor.standardError(), "zorvalit: cspl.htm: File too large; no log is kept\n");
}

// Without a display, one line says what is missing and what works without.
TEST(EditorStartTest, WithoutADisplayOneLineSaysThatItNeedsOne) {
    EditorProcess editor;
    editor.arguments = {"--display=:9999"};
    ASSERT_TRUE(editor.start());
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_FALSE(editor.exitedWithZero());
    EXPECT_EQ(editor.standardError(),
              "zorvalit: cannot open display :9999: the editor needs one; zorvalit --export works without\n");
}

}  // namespace
