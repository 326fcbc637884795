// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "anim/scene_file.h"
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
    // Has a reference of its own besides the one in filterObjects, so a test may release it early
    // without touching the other.
    GtkFileFilter* animationFilter = nullptr;   // the first one, kept for the test
    // Referenced because the tests use the filters after the chooser has closed. The index is the
    // position in the chooser's list, which pickFilter counts by.
    std::vector<GtkFileFilter*> filterObjects;   // every one, kept for the test
    // -1 leaves the filter the chooser starts with.
    int pickFilter = -1;   // the filter to choose before answering, by its index
    // The answer: a file to choose (empty: the current name in the folder),
    // or a name to type, and the response.
    std::string choose;
    std::string type;
    std::vector<std::string> replaceAsked;   // the files GTK asked to replace
    gint response = GTK_RESPONSE_ACCEPT;
    int waits = 0;
};

// The way from the GTK callbacks, whose data pointer is taken by the dialog, to the fixture's
// answer. Set from SetUp to TearDown; a chooser run outside that time would meet a null pointer.
ChooserRun* run = nullptr;

// The GTK getters used here return a string the caller must free, or null when there is nothing to
// name; null becomes an empty string.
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
    // Counts each tick, whichever of the two waits it serves, so both share the same 500 ticks of
    // 20 ms.
    const bool patient = ++run->waits < 500;
    if (run->folder.empty()) {
        run->folder = owned(gtk_file_chooser_get_current_folder(chooser));
        if (run->folder.empty() && patient) return TRUE;
        // Read once, before anything is selected or typed below, so it is the chooser's own
        // suggestion and not the test's answer.
        run->shownFile = owned(gtk_file_chooser_get_filename(chooser));
    }
    if (!run->choose.empty() && owned(gtk_file_chooser_get_filename(chooser)) != run->choose && patient) {
        gtk_file_chooser_select_filename(chooser, run->choose.c_str());
        return TRUE;
    }
    // The filter is picked before the name is typed, so the name is accepted with that filter
    // already in force. The index must lie within the filters answerChooser has listed.
    if (run->pickFilter >= 0) gtk_file_chooser_set_filter(chooser, run->filterObjects[run->pickFilter]);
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
    // The list is null for a chooser without filters, and animationFilter then stays null.
    if (filters != nullptr) run->animationFilter = GTK_FILE_FILTER(g_object_ref(filters->data));
    for (GSList* f = filters; f != nullptr; f = f->next) {
        run->filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
        run->filterObjects.push_back(GTK_FILE_FILTER(g_object_ref(f->data)));
    }
    // Frees the list alone; the references taken above keep the filters alive.
    g_slist_free(filters);
    GtkFileFilter* active = gtk_file_chooser_get_filter(chooser);
    run->activeFilter = active != nullptr ? gtk_file_filter_get_name(active) : "";
    // GTK emits this when the accepted name belongs to an existing file. Returning ACCEPT_FILENAME
    // lets the replacement go ahead without GTK's own question, which nobody would answer here.
    // The plus sign turns the lambda into the plain function pointer G_CALLBACK can cast.
    g_signal_connect(dialog, "confirm-overwrite", G_CALLBACK(+[](GtkFileChooser* asking, gpointer) {
                         run->replaceAsked.push_back(owned(gtk_file_chooser_get_filename(asking)));
                         return GTK_FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
                     }),
                     nullptr);
    // Must be started before gtk_dialog_run, which does not return until the timer has responded.
    g_timeout_add(20, answerWhenReady, dialog);
    return gtk_dialog_run(dialog);
}

class FileChooserTest : public ShownPanelTest {
protected:
    // The run pointer is set before the runner is replaced, since answerChooser writes through it
    // from its first step.
    void SetUp() override {
        ShownPanelTest::SetUp();
        ASSERT_FALSE(temp.path.empty());
        run = &answer;
        fileDialogRunner = answerChooser;
    }
    // Lets the filters go first and brings the panel down last. The real runner is back before run
    // becomes null, so answerChooser cannot be called without an answer.
    void TearDown() override {
        freshAnswer();
        fileDialogRunner = gtk_dialog_run;
        run = nullptr;
        ShownPanelTest::TearDown();
    }

    // A new answer for the next chooser, the last one's filters let go.
    void freshAnswer() {
        // One release for each reference answerChooser took: one for each listed filter and a
        // second for the first of them, unless a test has already released that one and set it to
        // null.
        for (GtkFileFilter* filter : answer.filterObjects) g_object_unref(filter);
        if (answer.animationFilter != nullptr) g_object_unref(answer.animationFilter);
        // Assigned in place, so run goes on pointing at it, and the count of waits and the
        // replaced files start afresh.
        answer = ChooserRun{};
    }

    const TempDir temp{"zorvalit-chooser"};
    ChooserRun answer;
};

// The order matters: pickFilter and the columns of kKindCases count by it, 0 for animations, 1 for
// scenes, 2 for both and 3 for all files.
const std::vector<std::string> kFilters{"Animations (*.sff)", "Scenes (*.zscene)", "All animation files",
                                        "All files"};

TEST_F(FileChooserTest, OpenOffersAnimationFilesFirstAndReturnsTheChosenFile) {
    const std::string walk = temp.file("walk.sff");
    // The file must exist to be selected in an open chooser. Its content does not matter, because
    // choosing a file only returns its name.
    ASSERT_TRUE(writeFile(walk, "x"));
    answer.choose = walk;
    const std::string chosen = chooseFileToOpen(GTK_WINDOW(window));
    EXPECT_EQ(chosen, walk);
    EXPECT_EQ(answer.action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(answer.filters, kFilters);
    // The animations' filter comes first in the list, but opening starts on the one that shows
    // both kinds.
    EXPECT_EQ(answer.activeFilter, "All animation files");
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
    // Nothing is chosen or typed, so accepting takes the suggested name as it stands, though no
    // such file exists yet.
    EXPECT_EQ(chooseFileToSave(GTK_WINDOW(window), suggested), suggested);
    EXPECT_EQ(answer.action, GTK_FILE_CHOOSER_ACTION_SAVE);
    EXPECT_EQ(answer.title, "Save Animation As");
    EXPECT_EQ(answer.folder, temp.path);
    EXPECT_EQ(answer.shownFile, suggested);
    EXPECT_TRUE(answer.confirmsOverwrite);
    EXPECT_EQ(answer.filters, kFilters);
    EXPECT_EQ(answer.activeFilter, "Animations (*.sff)");
}

TEST_F(FileChooserTest, ARelativeSuggestionIsTakenInTheWorkingDirectory) {
    gchar* here = g_get_current_dir();
    const std::string working = here;
    g_free(here);
    // Where the chooser starts is recorded before it is answered, so cancelling is enough to check
    // the suggestion.
    answer.response = GTK_RESPONSE_CANCEL;
    EXPECT_EQ(chooseFileToSave(GTK_WINDOW(window), "walk.sff"), "");
    EXPECT_EQ(answer.folder, working);
    EXPECT_EQ(answer.shownFile, working + "/walk.sff");
}

struct FilterCase {
    const char* file;
    bool shownAsAnimation;
};

// Upper case counts too, the extension must come at the very end of the name, and "sff" without a
// dot is a name and not an extension.
const FilterCase kFilterCases[] = {
    {"walk.sff", true}, {"WALK.SFF", true}, {"walk.sff.bak", false}, {"notes.txt", false}, {"sff", false},
};

TEST_F(FileChooserTest, TheAnimationFilterShowsOnlyAnimationFiles) {
    answer.response = GTK_RESPONSE_CANCEL;
    chooseFileToOpen(GTK_WINDOW(window));
    ASSERT_NE(answer.animationFilter, nullptr);
    for (const FilterCase& c : kFilterCases) {
        GtkFileFilterInfo info{};
        // Tells GTK which fields of the info are filled in. The filter is asked directly, so none
        // of these files has to exist.
        info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
        // Kept in a variable because info.filename points into it until the filter has been asked.
        const std::string path = temp.file(c.file);
        info.filename = path.c_str();
        info.display_name = c.file;
        EXPECT_EQ(gtk_file_filter_filter(answer.animationFilter, &info) != FALSE, c.shownAsAnimation) << c.file;
    }
    g_object_unref(answer.animationFilter);
    // Set to null so that freshAnswer does not release the same reference a second time in
    // TearDown.
    answer.animationFilter = nullptr;
}

// Which of the four filters show a file: animations, scenes, both, all.
struct KindCase {
    const char* file;
    bool shown[4];
};

// "pair.zscene" is hidden by the animations' filter and shown by the other three; with ".bak"
// added it is left to the filter for all files.
const KindCase kKindCases[] = {
    {"walk.sff", {true, false, true, true}},       {"WALK.SFF", {true, false, true, true}},
    {"pair.zscene", {false, true, true, true}},    {"PAIR.ZSCENE", {false, true, true, true}},
    {"pair.zscene.bak", {false, false, false, true}}, {"notes.txt", {false, false, false, true}},
};

TEST_F(FileChooserTest, EachFilterShowsItsKindOfFile) {
    answer.response = GTK_RESPONSE_CANCEL;
    chooseFileToOpen(GTK_WINDOW(window));
    // Stops the test here if the number differs, since the loop below indexes four filters.
    ASSERT_EQ(answer.filterObjects.size(), 4u);
    for (const KindCase& c : kKindCases) {
        for (int f = 0; f < 4; ++f) {
            GtkFileFilterInfo info{};
            info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
            const std::string path = temp.file(c.file);
            info.filename = path.c_str();
            info.display_name = c.file;
            EXPECT_EQ(gtk_file_filter_filter(answer.filterObjects[f], &info) != FALSE, c.shown[f])
                << c.file << " under " << kFilters[f];
        }
    }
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
    // The entry gets the full path, not just the file's name.
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), walk.c_str());
}

TEST_F(FileChooserTest, SaveAsWritesUnderTheChosenNameAndPutsItIntoTheEntry) {
    const std::string typed = temp.file("walk.sff");
    // Save As takes its suggestion from the entry, so this text is what the chooser must start
    // with.
    gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), typed.c_str());
    runMenuCommand(MenuCommand::SaveAs);
    pumpEvents();
    EXPECT_EQ(answer.shownFile, typed);
    FrameSequence saved;
    // Reads the file back into a sequence of its own, so the check covers what was written to
    // disk.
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
        // Whether the completed name already exists by then, so that GTK must ask about it.
        bool replaces;
    };
    // The order matters: the first case writes jumpingjack.sff and the second finds it there and
    // is asked. "my.walk" already has an extension and is kept, while the dot in "dir.v2" belongs
    // to the folder and does not count for "walk".
    const Case cases[] = {
        {"jumpingjack", "jumpingjack.sff", false},
        {"jumpingjack", "jumpingjack.sff", true},
        {"my.walk", "my.walk", false},
        {"dir.v2/walk", "dir.v2/walk.sff", false},
    };
    // The chooser can save into the folder only if it exists.
    ASSERT_EQ(::mkdir(temp.file("dir.v2").c_str(), 0700), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        freshAnswer();
        answer.type = c.typed;
        const std::string saved = temp.file(c.saved);
        // The last round left its saved name in the entry; setting it again starts each case from
        // the same suggestion in the same folder.
        gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), temp.file("walk.sff").c_str());
        runMenuCommand(MenuCommand::SaveAs);
        pumpEvents();
        FrameSequence read;
        ASSERT_EQ(read.load(saved.c_str()), 0);
        EXPECT_TRUE(sameStoredValues(read, document()));
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), saved.c_str());
        EXPECT_EQ(answer.replaceAsked, c.replaces ? std::vector<std::string>{saved} : std::vector<std::string>{});
    }
    // The bare names must not exist: the extension is added before the file is written, not by a
    // second copy.
    EXPECT_NE(::access(temp.file("jumpingjack").c_str(), F_OK), 0);
    EXPECT_NE(::access(temp.file("dir.v2/walk").c_str(), F_OK), 0);
}

// A name typed without an extension takes the chosen filter's; under the
// filters of both kinds and all files, the document's kind's. A scene
// starts on the scenes' filter.
TEST_F(FileChooserTest, SaveAsCompletesTheNameFromTheFilterOrTheDocumentsKind) {
    struct Case {
        bool scene;
        int filter;   // -1: the one the chooser starts on
        const char* saved;
        bool savedAsScene;
    };
    // A document with one figure typed under the scenes' filter becomes typed.zscene, so the
    // filter outweighs the kind. Under filter 2 the kind decides: typed.sff for one figure,
    // typed.zscene for two.
    const Case cases[] = {
        {false, -1, "typed.sff", false},   {true, -1, "typed.zscene", true}, {false, 1, "typed.zscene", true},
        {true, 1, "typed.zscene", true},   {false, 2, "typed.sff", false},   {true, 2, "typed.zscene", true},
        {true, 3, "typed.zscene", true},   {false, 0, "typed.sff", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + (c.scene ? " of a scene" : "") + " under filter " +
                     std::to_string(c.filter));
        startEditing(3);
        if (c.scene) {
            // A second figure is what makes the document a scene.
            ASSERT_EQ(scene.addCopyOf(0), 1);
        }
        freshAnswer();
        answer.type = "typed";
        answer.pickFilter = c.filter;
        // Removed at the end of the round, so that a later case with the same name does not find
        // it and have to replace it.
        const std::string saved = temp.file(c.saved);
        // Given without an extension, so the starting filter can only come from the document's
        // kind.
        gtk_entry_set_text(GTK_ENTRY(widget("entryfile")), temp.file("walk").c_str());
        runMenuCommand(MenuCommand::SaveAs);
        pumpEvents();
        // Recorded before pickFilter is applied, so it is the starting filter even in the cases
        // that pick another.
        EXPECT_EQ(answer.activeFilter, c.scene ? "Scenes (*.zscene)" : "Animations (*.sff)");
        EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), saved.c_str());
        Scene read;
        if (c.savedAsScene) {
            // Returns the number of frames, the 3 from startEditing, and not 0 as the saving calls
            // do.
            ASSERT_EQ(loadScene(saved.c_str(), read), 3);
            EXPECT_EQ(read.figureCount(), scene.figureCount());
        } else {
            FrameSequence poses;
            ASSERT_EQ(poses.load(saved.c_str()), 0);
            EXPECT_TRUE(sameStoredValues(poses, document()));
        }
        ::unlink(saved.c_str());
    }
}

TEST_F(FileChooserTest, OpenLoadsAChosenSceneWithEveryFigure) {
    startEditing(4);
    ASSERT_EQ(scene.addCopyOf(0), 1);
    // Changes figure 1 at frame 2, so the copy no longer stands just like its original. The last
    // value is read back as the facing below.
    scene.setPlacement(1, 2, {1.5f, 0.4f, 0.0f, 3.0f});
    // A copy, because startEditing(2) replaces the document before the file is opened.
    const Scene saved = scene;
    const std::string pair = temp.file("pair.zscene");
    ASSERT_EQ(saveScene(saved, pair.c_str()), 0);
    startEditing(2);
    answer.choose = pair;
    runMenuCommand(MenuCommand::Open);
    pumpEvents();
    ASSERT_EQ(scene.figureCount(), 2);
    EXPECT_TRUE(sameStoredValues(scene.poses(1), saved.poses(1)));
    EXPECT_EQ(scene.placementAt(1, 2).facing, 3.0f);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), pair.c_str());
}

}  // namespace
