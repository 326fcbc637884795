// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "panel/dialogs/file_chooser.h"
#include "panel/menus/menu_commands.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// What a chooser looked like when it ran, and how the test answered it.
struct ChooserRun {
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
    std::string title;
    std::string folder;
    std::string shownFile;   // the folder and the name the chooser starts with
    bool confirmsOverwrite = false;
    std::vector<std::string> filters;
    std::string activeFilter;
    GtkFileFilter* animationFilter = nullptr;   // the first one, kept for the test
    // The answer: a file to choose (empty: the current name in the folder),
    // or a name to type, and the response.
    std::string choose;
    std::string type;
    std::vector<std::string> replaceAsked;   // the files GTK asked to replace
    gint response = GTK_RESPONSE_ACCEPT;
    int waits = 0;
};

ChooserRun* run = nullptr;

std::string owned(gchar* text) {
    std::string copy = text != nullptr ? text : "";
    g_free(text);
    return copy;
}

// GTK reads the folder and selects a file in the background; the answer
// waits for both (asking again, since a folder read that ends late can drop
// the selection), then responds, after 10 s at the latest.
gboolean answerWhenReady(gpointer data) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    const bool patient = ++run->waits < 500;
    if (run->folder.empty()) {
        run->folder = owned(gtk_file_chooser_get_current_folder(chooser));
        if (run->folder.empty() && patient) return TRUE;
        run->shownFile = owned(gtk_file_chooser_get_filename(chooser));
    }
    if (!run->choose.empty() && owned(gtk_file_chooser_get_filename(chooser)) != run->choose && patient) {
        gtk_file_chooser_select_filename(chooser, run->choose.c_str());
        return TRUE;
    }
    if (!run->type.empty()) gtk_file_chooser_set_current_name(chooser, run->type.c_str());
    gtk_dialog_response(GTK_DIALOG(chooser), run->response);
    return FALSE;
}

// Reads the dialog and answers it through the dialog itself, inside the
// dialog's own main loop.
gint answerChooser(GtkDialog* dialog) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    run->action = gtk_file_chooser_get_action(chooser);
    run->title = gtk_window_get_title(GTK_WINDOW(dialog));
    run->confirmsOverwrite = gtk_file_chooser_get_do_overwrite_confirmation(chooser);
    GSList* filters = gtk_file_chooser_list_filters(chooser);
    if (filters != nullptr) run->animationFilter = GTK_FILE_FILTER(g_object_ref(filters->data));
    for (GSList* f = filters; f != nullptr; f = f->next) {
        run->filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
    }
    g_slist_free(filters);
    GtkFileFilter* active = gtk_file_chooser_get_filter(chooser);
    run->activeFilter = active != nullptr ? gtk_file_filter_get_name(active) : "";
    g_signal_connect(dialog, "confirm-overwrite", G_CALLBACK(+[](GtkFileChooser* asking, gpointer) {
                         run->replaceAsked.push_back(owned(gtk_file_chooser_get_filename(asking)));
                         return GTK_FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
                     }),
                     nullptr);
    g_timeout_add(20, answerWhenReady, dialog);
    return gtk_dialog_run(dialog);
}

class FileChooserTest : public ShownPanelTest {
protected:
    void SetUp() override {
        ShownPanelTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        run = &answer;
        fileDialogRunner = answerChooser;
    }
    void TearDown() override {
        fileDialogRunner = gtk_dialog_run;
        run = nullptr;
        ShownPanelTest::TearDown();
    }

    const TempDir temp{"zorvalit-chooser"};
    ChooserRun answer;
};

TEST_F(FileChooserTest, OpenOffersAnimationFilesFirstAndReturnsTheChosenFile) {
    const std::string walk = temp.file("walk.sff");
    ASSERT_TRUE(writeFile(walk, "x"));
    answer.choose = walk;
    const std::string chosen = chooseFileToOpen(GTK_WINDOW(window));
    EXPECT_EQ(chosen, walk);
    EXPECT_EQ(answer.action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(answer.filters, (std::vector<std::string>{"Animation files (*.sff)", "All files"}));
    EXPECT_EQ(answer.activeFilter, "Animation files (*.sff)");
}

TEST_F(FileChooserTest, OpenStartsInTheWorkingDirectoryAndCancelGivesNoName) {
    answer.response = GTK_RESPONSE_CANCEL;
    EXPECT_EQ(chooseFileToOpen(GTK_WINDOW(window)), "");
    gchar* here = g_get_current_dir();
    EXPECT_EQ(answer.folder, here);
    g_free(here);
    EXPECT_EQ(answer.title, "Open Animation");
}

TEST_F(FileChooserTest, SaveAsSuggestsTheNameInItsFolderAndAsksBeforeReplacing) {
    const std::string suggested = temp.file("walk.sff");
    EXPECT_EQ(chooseFileToSave(GTK_WINDOW(window), suggested), suggested);
    EXPECT_EQ(answer.action, GTK_FILE_CHOOSER_ACTION_SAVE);
    EXPECT_EQ(answer.title, "Save Animation As");
    EXPECT_EQ(answer.folder, temp.path);
    EXPECT_EQ(answer.shownFile, suggested);
    EXPECT_TRUE(answer.confirmsOverwrite);
    EXPECT_EQ(answer.filters, (std::vector<std::string>{"Animation files (*.sff)", "All files"}));
}

TEST_F(FileChooserTest, ARelativeSuggestionIsTakenInTheWorkingDirectory) {
    gchar* here = g_get_current_dir();
    const std::string working = here;
    g_free(here);
    answer.response = GTK_RESPONSE_CANCEL;
    EXPECT_EQ(chooseFileToSave(GTK_WINDOW(window), "walk.sff"), "");
    EXPECT_EQ(answer.folder, working);
    EXPECT_EQ(answer.shownFile, working + "/walk.sff");
}

struct FilterCase {
    const char* file;
    bool shownAsAnimation;
};

const FilterCase kFilterCases[] = {
    {"walk.sff", true}, {"WALK.SFF", true}, {"walk.sff.bak", false}, {"notes.txt", false}, {"sff", false},
};

TEST_F(FileChooserTest, TheAnimationFilterShowsOnlyAnimationFiles) {
    answer.response = GTK_RESPONSE_CANCEL;
    chooseFileToOpen(GTK_WINDOW(window));
    ASSERT_NE(answer.animationFilter, nullptr);
    for (const FilterCase& c : kFilterCases) {
        GtkFileFilterInfo info{};
        info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
        const std::string path = temp.file(c.file);
        info.filename = path.c_str();
        info.display_name = c.file;
        EXPECT_EQ(gtk_file_filter_filter(answer.animationFilter, &info) != FALSE, c.shownAsAnimation) << c.file;
    }
    g_object_unref(answer.animationFilter);
}

TEST_F(FileChooserTest, OpenLoadsTheChosenFileAndPutsItsNameIntoTheEntry) {
    FrameSequence three = makeSequence(3);
    three.setInterval(1, 4321);
    const std::string walk = temp.file("walk.sff");
    ASSERT_EQ(three.save(walk.c_str()), 0);
    answer.choose = walk;
    runMenuCommand(MenuCommand::Open);
    pumpEvents();
    EXPECT_TRUE(sameStoredValues(document(), three));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), walk.c_str());
}

TEST_F(FileChooserTest, SaveAsWritesUnderTheChosenNameAndPutsItIntoTheEntry) {
    const std::string typed = temp.file("walk.sff");
    gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), typed.c_str());
    runMenuCommand(MenuCommand::SaveAs);
    pumpEvents();
    EXPECT_EQ(answer.shownFile, typed);
    FrameSequence saved;
    ASSERT_EQ(saved.load(typed.c_str()), 0);
    EXPECT_TRUE(sameStoredValues(saved, document()));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), typed.c_str());
}

// Open and Save As show animation files: a name typed without its
// extension is saved with it, and replacing that file is asked about.
TEST_F(FileChooserTest, SaveAsAddsTheExtensionToANameTypedWithoutOne) {
    struct Case {
        const char* typed;
        const char* saved;   // in the chooser's folder
        bool replaces;
    };
    const Case cases[] = {
        {"jumpingjack", "jumpingjack.sff", false},
        {"jumpingjack", "jumpingjack.sff", true},
        {"my.walk", "my.walk", false},
        {"dir.v2/walk", "dir.v2/walk.sff", false},
    };
    ASSERT_EQ(::mkdir(temp.file("dir.v2").c_str(), 0700), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        answer = ChooserRun{};
        answer.type = c.typed;
        const std::string saved = temp.file(c.saved);
        gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), temp.file("walk.sff").c_str());
        runMenuCommand(MenuCommand::SaveAs);
        pumpEvents();
        FrameSequence read;
        ASSERT_EQ(read.load(saved.c_str()), 0);
        EXPECT_TRUE(sameStoredValues(read, document()));
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), saved.c_str());
        EXPECT_EQ(answer.replaceAsked, c.replaces ? std::vector<std::string>{saved} : std::vector<std::string>{});
    }
    EXPECT_NE(::access(temp.file("jumpingjack").c_str(), F_OK), 0);
    EXPECT_NE(::access(temp.file("dir.v2/walk").c_str(), F_OK), 0);
}

}  // namespace
