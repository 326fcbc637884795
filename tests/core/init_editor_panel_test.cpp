// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/test_support.h"
#include "core/window_fixture.h"

#include "core/install_paths.h"
#include "panel/dialogs/file_chooser.h"
#include "storage/in_place_copy.h"
#include "support/frame_builders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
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
    session.state = EditorState{};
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
    session.state = EditorState{};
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
    EXPECT_EQ(session.state.scene, &session.scene);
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
    session.state = EditorState{};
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

// The title of the chooser a test answered in the user's place, which
// cancels it.
std::string askedFor;
gint cancelChooser(GtkDialog* dialog) {
    askedFor = gtk_window_get_title(GTK_WINDOW(dialog));
    return GTK_RESPONSE_CANCEL;
}

// A generic.sff that is there but refused is the user's: the message line
// says why it was not opened, the document in its place is untitled, and a
// Save asks for a name instead of writing over it.
TEST_F(InitEditorPanelTest, ARefusedWorkingAnimationIsSaidAndNeverSavedOver) {
    TempDir work;
    TempDir prefix;
    TempDir copies;
    const std::string installed = defaultAnimationPath(prefix.path.c_str());
    if (installed.rfind(prefix.path + "/", 0) != 0) GTEST_SKIP() << "data directory configured absolute";
    std::filesystem::create_directories(std::filesystem::path(installed).parent_path());
    writeAnimation(installed, {900, 800});
    char previousDir[PATH_MAX];
    ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
    ASSERT_EQ(chdir(work.path.c_str()), 0);
    setInPlaceCopyDirectory(copies.path);

    writeAnimation("generic.sff", {111, 222});
    struct stat info {};
    ASSERT_EQ(::stat("generic.sff", &info), 0);
    const std::string copy = inPlaceCopyPath(info);
    struct Case {
        const char* what;
        std::string bytes;   // of generic.sff
        bool kept;           // a cut-short save left a copy of it
        std::string why;
    };
    std::string fiveAnnounced = readFile("generic.sff");
    fiveAnnounced[0] = 5;
    const Case cases[] = {
        {"announces 5 frames, holds 2", fiveAnnounced, false, "generic.sff: file ends after 2 of 5 frames"},
        {"an in-place save of it was cut short", readFile("generic.sff"), true,
         "generic.sff: a save into it was cut short, so it may be torn; its old contents are in " + copy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile("generic.sff", c.bytes));
        if (c.kept) writeAnimation(copy, {111, 222});
        gtk_entry_set_text(GTK_ENTRY(panelWidget("entryfile")), "");
        session.scene = Scene();
        session.state = EditorState{};
        std::string said;
        {
            StderrCapture capture;
            EXPECT_EQ(initEditor(prefix.path.c_str()), -1);
            htmlLog.close();
            said = capture.text();
        }

        const std::string shown = c.why + "; using " + installed;
        EXPECT_EQ(said, "zorvalit: " + shown + "\n");
        gchar* whole = gtk_widget_get_tooltip_text(panelWidget("labeldebug"));
        EXPECT_EQ(std::string(whole != nullptr ? whole : ""), shown);
        g_free(whole);
        EXPECT_EQ(std::string(gtk_window_get_title(GTK_WINDOW(panel))), "Zorvalit   O-|-<    ver 0.2.2 - Untitled");
        EXPECT_EQ(session.scene.count(), 2);
        EXPECT_EQ(session.scene.interval(0), 900);

        askedFor.clear();
        fileDialogRunner = cancelChooser;
        gtk_button_clicked(GTK_BUTTON(panelWidget("buttonsave")));
        fileDialogRunner = gtk_dialog_run;
        EXPECT_EQ(askedFor, "Save Animation As");
        EXPECT_EQ(readFile("generic.sff"), c.bytes);
        std::filesystem::remove(copy);
    }
    setInPlaceCopyDirectory(std::string());
    ASSERT_EQ(chdir(previousDir), 0);
}

}  // namespace
