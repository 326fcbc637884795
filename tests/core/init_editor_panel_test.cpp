// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/test_support.h"
#include "core/window_fixture.h"

#include "support/frame_builders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

using InitEditorPanelTest = WindowTest;

// Even with nothing to load, start-up ends with the panel showing frame 0's
// torso (the built-in figure's: pointing up, length 1).
TEST_F(InitEditorPanelTest, FallbackStartRefreshesThePanel) {
    TempDir work;
    TempDir prefix;
    char previousDir[PATH_MAX];
    ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
    ASSERT_EQ(chdir(work.path.c_str()), 0);
    editorState = nullptr;
    {
        StderrCapture quiet;
        initEditor(prefix.path.c_str());
    }
    htmlLog.close();
    ASSERT_EQ(chdir(previousDir), 0);

    const auto shown = [](const char* name) {
        return gtk_spin_button_get_value(GTK_SPIN_BUTTON(panelWidget(name)));
    };
    EXPECT_NEAR(shown("spinxy"), 900.0, 0.5);
    EXPECT_NEAR(shown("spinlength"), 1000.0, 0.5);
    EXPECT_NEAR(shown("spininterval"), 500.0, 0.5);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(panelWidget("combolimbs"))), 0);
}

// A working directory that takes no log: the panel's message line and
// standard error say so, once, and the editor starts as usual.
TEST_F(InitEditorPanelTest, ALogThatCannotBeCreatedIsSaidInTheMessageLine) {
    TempDir work;
    TempDir prefix;
    saveAnimation(standingSequence({40, 50}), work.file("generic.sff"));
    ASSERT_EQ(::mkdir(work.file("cspl.htm").c_str(), 0700), 0);  // in the log's way
    char previousDir[PATH_MAX];
    ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
    ASSERT_EQ(chdir(work.path.c_str()), 0);
    editorState = nullptr;
    std::string said;
    std::int32_t result = -1;
    {
        StderrCapture capture;
        result = initEditor(prefix.path.c_str());
        htmlLog.close();
        said = capture.text();
    }
    ASSERT_EQ(chdir(previousDir), 0);

    const std::string expected = "cspl.htm: Is a directory; no log is kept";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(said, "zorvalit: " + expected + "\n");
    gchar* whole = gtk_widget_get_tooltip_text(panelWidget("labeldebug"));
    EXPECT_EQ(std::string(whole != nullptr ? whole : ""), expected);
    g_free(whole);
    EXPECT_EQ(editorState, &editor);
}

// A link in the log's place is not followed, and the panel says so as it
// says any log that cannot be created.
TEST_F(InitEditorPanelTest, ALinkInTheLogsPlaceIsSaidAsALogThatCannotBeCreated) {
    TempDir work;
    TempDir prefix;
    saveAnimation(standingSequence({40, 50}), work.file("generic.sff"));
    ASSERT_TRUE(writeFile(work.file("notes.txt"), "mine"));
    ASSERT_EQ(::symlink("notes.txt", work.file("cspl.htm").c_str()), 0);
    char previousDir[PATH_MAX];
    ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
    ASSERT_EQ(chdir(work.path.c_str()), 0);
    editorState = nullptr;
    std::string said;
    {
        StderrCapture capture;
        initEditor(prefix.path.c_str());
        htmlLog.close();
        said = capture.text();
    }
    ASSERT_EQ(chdir(previousDir), 0);

    const std::string expected = "cspl.htm: Too many levels of symbolic links; no log is kept";
    EXPECT_EQ(said, "zorvalit: " + expected + "\n");
    gchar* whole = gtk_widget_get_tooltip_text(panelWidget("labeldebug"));
    EXPECT_EQ(std::string(whole != nullptr ? whole : ""), expected);
    g_free(whole);
    EXPECT_EQ(readFile(work.file("notes.txt")), "mine");
}

}  // namespace
