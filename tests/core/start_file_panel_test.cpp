// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with a FILE from the command line, seen in the real panel: the
// Filename entry, the message line and the values shown.

#include "core/test_support.h"
#include "core/window_fixture.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace {

class StartFilePanelTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
        ASSERT_EQ(chdir(work.path.c_str()), 0);
        gtk_entry_set_text(GTK_ENTRY(panelWidget("entryfile")), "");
        gtk_label_set_text(GTK_LABEL(panelWidget("labeldebug")), "");
        writeAnimation("generic.sff", {900});
    }
    void TearDown() override {
        htmlLog.close();
        ASSERT_EQ(chdir(previousDir), 0);
        WindowTest::TearDown();
    }

    // Starts with `file`; returns what start-up said on standard error.
    std::string start(const char* file, std::int32_t* result) {
        session.scene = Scene();
        session.state = EditorState{};
        StderrCapture capture;
        *result = initEditor(prefix.path.c_str(), file);
        return capture.text();
    }

    static std::string entryText() { return gtk_entry_get_text(GTK_ENTRY(panelWidget("entryfile"))); }
    static std::string messageText() { return gtk_label_get_text(GTK_LABEL(panelWidget("labeldebug"))); }
    static double shownInterval() {
        return gtk_spin_button_get_value(GTK_SPIN_BUTTON(panelWidget("spininterval")));
    }

    char previousDir[PATH_MAX] = {};
    TempDir work;
    TempDir prefix;
};

// The name goes into the entry as given, so Save writes the document back to
// the file it came from.
TEST_F(StartFilePanelTest, AnOpenedFileIsShownAndSavedBackUnderItsName) {
    writeAnimation("walk.sff", {111, 222});
    const std::string original = readFile("walk.sff");
    std::int32_t result = -2;
    EXPECT_EQ(start("walk.sff", &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(entryText(), "walk.sff");
    EXPECT_EQ(messageText(), "");
    EXPECT_NEAR(shownInterval(), 111.0, 0.5);

    ASSERT_EQ(unlink("walk.sff"), 0);
    gtk_button_clicked(GTK_BUTTON(panelWidget("buttonsave")));
    EXPECT_EQ(readFile("walk.sff"), original);
    EXPECT_EQ(messageText(), "Saved walk.sff: 2 frames");
}

// Shown where a failed Load shows it; the entry stays empty, as the editor
// then starts as without FILE.
TEST_F(StartFilePanelTest, AFileThatFailsIsShownInTheMessageLine) {
    struct Case {
        const char* file;
        const char* shown;
    };
    const Case cases[] = {
        {"walk.sff", "walk.sff: No such file or directory"},
        {"", "no file name given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::int32_t result = 0;
        EXPECT_EQ(start(c.file, &result), std::string("zorvalit: ") + c.shown + "\n");
        EXPECT_EQ(result, -1);
        EXPECT_EQ(messageText(), c.shown);
        EXPECT_EQ(entryText(), "");
        EXPECT_NEAR(shownInterval(), 900.0, 0.5);
    }
}

// The entry holds UTF-8 only, and Save would take a shown replacement as a
// different path: a name that is not UTF-8 opens but stays out of the entry.
TEST_F(StartFilePanelTest, ANameThatIsNotUtf8OpensButStaysOutOfTheEntry) {
    const char name[] = "walk-\xff.sff";
    writeAnimation(name, {333});
    std::int32_t result = -2;
    EXPECT_EQ(start(name, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(entryText(), "");
    EXPECT_NEAR(shownInterval(), 333.0, 0.5);
}

}  // namespace
