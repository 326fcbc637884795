// SPDX-License-Identifier: GPL-3.0-or-later
// The Figure menu on a real panel: its items run the figure commands, its
// dialogs (a file chooser, the choice of a scene's figure, a name, a colour)
// are answered as a user would, and a refusal's reason shows in the message
// line.

#include "panel_fixture.h"

#include "anim/scene_file.h"
#include "editing/history_commands.h"
#include "panel/dialogs/file_chooser.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/document_name.h"
#include "panel/files/document_load.h"
#include "panel/files/file_messages.h"
#include "panel/menus/figure_menu.h"
#include "panel/menus/menu_bar.h"
#include "panel/menus/undo_captions.h"
#include "support/temp_dir.h"

#include <gdk/gdkkeysyms.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Searches depth first and tests the root itself before its children, so the first match in child
// order wins. A widget that is no container ends its branch, and null means no widget below the
// root has the name.
GtkWidget* findNamed(GtkWidget* root, const char* name) {
    if (g_strcmp0(gtk_widget_get_name(root), name) == 0) return root;
    if (!GTK_IS_CONTAINER(root)) return nullptr;
    for (GtkWidget* child : childrenOf(root)) {
        if (GtkWidget* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

// What the test does with the dialog in place of the user; its answer.
std::function<gint(GtkDialog*)> answerDialog;
// Filled by runAnswer alone. A file chooser goes through answerChooser and leaves no title here,
// so an empty list shows that no question was asked.
std::vector<std::string> dialogTitles;

// Takes the place of gtk_dialog_run for questions: it starts no main loop, so answerDialog must
// work on the dialog's widgets directly and return the response at once. An empty answerDialog
// would throw, which is why SetUp always sets one.
gint runAnswer(GtkDialog* dialog) {
    dialogTitles.emplace_back(gtk_window_get_title(GTK_WINDOW(dialog)));
    return answerDialog(dialog);
}

// The chooser's file; GTK selects it once it has read the folder.
std::string chosenFile;
gint fileResponse = GTK_RESPONSE_ACCEPT;
int fileWaits = 0;

// Runs every 20 ms inside the chooser's main loop. Until the chooser names chosenFile it selects
// the file again and waits for the next tick; the 500th unready tick, after about 10 s, answers
// anyway, so a file that never appears cannot hang the test.
gboolean chooseWhenReady(gpointer data) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(data);
    gchar* selected = gtk_file_chooser_get_filename(chooser);
    // GTK returns null while nothing is selected, and a std::string must not be compared with a
    // null pointer, so that test comes first.
    const bool ready = selected != nullptr && chosenFile == selected;
    g_free(selected);
    if (!ready && ++fileWaits < 500) {
        gtk_file_chooser_select_filename(chooser, chosenFile.c_str());
        return TRUE;
    }
    gtk_dialog_response(GTK_DIALOG(chooser), fileResponse);
    // FALSE removes the timer, so it cannot fire again with a dialog that is already gone.
    return FALSE;
}

std::vector<std::string> chooserFilters;

// Notes the filter names in the chooser's order, then starts the timer before gtk_dialog_run,
// which blocks until chooseWhenReady responds. The names of a second run are appended to those of
// the first.
gint answerChooser(GtkDialog* dialog) {
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog));
    for (GSList* f = filters; f != nullptr; f = f->next) {
        chooserFilters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data)));
    }
    // The list belongs to the caller but the filters in it stay the chooser's, so only the list is
    // freed.
    g_slist_free(filters);
    fileWaits = 0;
    g_timeout_add(20, chooseWhenReady, dialog);
    return gtk_dialog_run(dialog);
}

class FigureMenuTest : public ShownPanelTest {
protected:
    // The runners are globals that the panel's code calls in place of gtk_dialog_run. They are
    // replaced after the base has built the panel and stay replaced until TearDown.
    void SetUp() override {
        ShownPanelTest::SetUp();
        ASSERT_FALSE(dir.path.empty());
        questionRunner = runAnswer;
        fileDialogRunner = answerChooser;
        // A question the test did not expect is cancelled instead of waiting for a user.
        answerDialog = [](GtkDialog*) { return gint(GTK_RESPONSE_CANCEL); };
        dialogTitles.clear();
        chooserFilters.clear();
    }
    // Puts the globals back before the base takes the panel down. A previewEscapePressed left over
    // from the Escape test would go on reporting Escape to later tests, and answerDialog may hold
    // references to locals of the test that has just ended.
    void TearDown() override {
        questionRunner = gtk_dialog_run;
        fileDialogRunner = gtk_dialog_run;
        answerDialog = nullptr;
        previewEscapePressed = nullptr;
        ShownPanelTest::TearDown();
    }

    GtkWidget* figureMenu() const {
        for (GtkWidget* top : childrenOf(panelMenus.bar)) {
            if (g_strcmp0(gtk_menu_item_get_label(GTK_MENU_ITEM(top)), "F_igure") == 0) {
                return gtk_menu_item_get_submenu(GTK_MENU_ITEM(top));
            }
        }
        ADD_FAILURE() << "no Figure menu";
        return nullptr;
    }
    // Finds an item by its exact label, mnemonic underscore and ellipsis included, so "_Add
    // Figure" and "Add Figure From _File…" are never confused. Separators have no caption and are
    // passed over.
    GtkWidget* item(const char* caption) const {
        for (GtkWidget* i : childrenOf(figureMenu())) {
            if (!GTK_IS_SEPARATOR_MENU_ITEM(i) && g_strcmp0(gtk_menu_item_get_label(GTK_MENU_ITEM(i)), caption) == 0) {
                return i;
            }
        }
        ADD_FAILURE() << "no item " << caption;
        return nullptr;
    }
    // Activating the item runs its command, with any dialog, before the call returns. The events
    // still pending are then handled, so that the checks see the updated panel.
    void choose(const char* caption) {
        gtk_menu_item_activate(GTK_MENU_ITEM(item(caption)));
        pumpEvents();
    }
    // Reads the item's own sensitive flag, which does not depend on whether the menu around it is
    // open or sensitive.
    bool removable() const { return gtk_widget_get_sensitive(item("_Remove Figure")) != FALSE; }

    TempDir dir{"zorvalit-figure-menu"};
};

TEST_F(FigureMenuTest, AddAndRemoveChangeTheFiguresAndRemoveIsOnlyThereWithAnotherFigure) {
    EXPECT_FALSE(removable());
    choose("_Add Figure");
    ASSERT_EQ(scene.figureCount(), 2);
    EXPECT_EQ(state.selectedFigure, 1);
    EXPECT_TRUE(removable());
    EXPECT_EQ(undoCaption(), "Undo Add Figure");
    choose("_Remove Figure");
    EXPECT_EQ(scene.figureCount(), 1);
    EXPECT_FALSE(removable());
    EXPECT_EQ(undoCaption(), "Undo Remove Figure");
    // Undoing the removal brings the second figure back, and with it the Remove item.
    ASSERT_EQ(undoChange(), 0);
    pumpEvents();
    EXPECT_EQ(scene.figureCount(), 2);
    EXPECT_TRUE(removable());
    EXPECT_TRUE(dialogTitles.empty());
}

TEST_F(FigureMenuTest, CtrlPageDownAndUpStepThroughTheFiguresWhileASpinHasTheFocus) {
    choose("_Add Figure");
    choose("_Add Figure");
    ASSERT_EQ(state.selectedFigure, 2);
    gtk_widget_grab_focus(widget("spinxy"));
    // Kept to show that the keys step through the figures and do not turn the focused spin, which
    // has its own use for Page Up and Page Down.
    const double angle = shown("spinxy");
    // With three figures the steps wrap at both ends: down goes from 2 to 0 and then 1, up goes
    // from 1 to 0 and then 2.
    press(GDK_Page_Down, GDK_CONTROL_MASK);
    EXPECT_EQ(state.selectedFigure, 0);
    EXPECT_EQ(labelText("labelfigurename"), "Figure 1");
    press(GDK_Page_Down, GDK_CONTROL_MASK);
    EXPECT_EQ(state.selectedFigure, 1);
    press(GDK_Page_Up, GDK_CONTROL_MASK);
    press(GDK_Page_Up, GDK_CONTROL_MASK);
    EXPECT_EQ(state.selectedFigure, 2);
    EXPECT_EQ(shown("spinxy"), angle);
    EXPECT_EQ(state.currentFrame, 0);
}

TEST_F(FigureMenuTest, RenameTakesTheTypedNameAndShowsWhyARefusedOneIsNot) {
    choose("_Add Figure");
    std::string offered;
    // Builds an answer that first keeps the name the dialog offers and then types a new one.
    // Without the entry it cancels, so the checks on the name fail and nothing is called on a null
    // entry.
    auto typeName = [&offered](const char* name) {
        return [&offered, name](GtkDialog* dialog) {
            GtkWidget* entry = findNamed(GTK_WIDGET(dialog), kFigureNameEntryName);
            if (entry == nullptr) return gint(GTK_RESPONSE_CANCEL);
            offered = gtk_entry_get_text(GTK_ENTRY(entry));
            gtk_entry_set_text(GTK_ENTRY(entry), name);
            return gint(GTK_RESPONSE_OK);
        };
    };
    answerDialog = typeName("Zweite");
    choose("Re_name…");
    // Default names count from 1 and indices from 0, so figure 1 is offered as "Figure 2".
    EXPECT_EQ(offered, "Figure 2");
    EXPECT_EQ(scene.name(1), "Zweite");
    EXPECT_EQ(labelText("labelfigurename"), "Zweite");
    EXPECT_EQ(undoCaption(), "Undo Rename Figure");
    EXPECT_EQ(dialogTitles, (std::vector<std::string>{"Rename Figure"}));

    // Figure 0 still has this name, so the rename is refused although the dialog was answered with
    // OK.
    answerDialog = typeName("Figure 1");
    choose("Re_name…");
    EXPECT_EQ(offered, "Zweite");
    EXPECT_EQ(scene.name(1), "Zweite");
    EXPECT_EQ(messageLineText(), "another figure has that name");

    // The text is typed but the dialog is cancelled, so the name must stay.
    answerDialog = [](GtkDialog* dialog) {
        gtk_entry_set_text(GTK_ENTRY(findNamed(GTK_WIDGET(dialog), kFigureNameEntryName)), "Dritte");
        return gint(GTK_RESPONSE_CANCEL);
    };
    choose("Re_name…");
    EXPECT_EQ(scene.name(1), "Zweite");
}

TEST_F(FigureMenuTest, ColourTakesTheChosenColourStartingFromTheFiguresOwn) {
    choose("_Add Figure");
    GdkColor offered{};
    answerDialog = [&offered](GtkDialog* dialog) {
        GtkColorSelection* selection =
            GTK_COLOR_SELECTION(gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog)));
        gtk_color_selection_get_current_color(selection, &offered);
        // GdkColor has 16 bits a channel after its pixel field. Multiplying by 257 repeats the
        // byte, 0x12 becoming 0x1212, so taking the high byte gives exactly 0x12 again.
        const GdkColor chosen = {0, 0x12 * 257, 0xab * 257, 0x7f * 257};
        gtk_color_selection_set_current_color(selection, &chosen);
        return gint(GTK_RESPONSE_OK);
    };
    choose("_Colour…");
    // The second figure starts with the palette's second colour, and the dialog must open on it.
    const Colour start = kFigurePalette[1];
    EXPECT_EQ(offered.red >> 8, start.r);
    EXPECT_EQ(offered.green >> 8, start.g);
    EXPECT_EQ(offered.blue >> 8, start.b);
    EXPECT_EQ(scene.colour(1), (Colour{0x12, 0xab, 0x7f}));
    EXPECT_EQ(scene.colour(0), kFigurePalette[0]);
    EXPECT_EQ(undoCaption(), "Undo Colour of Figure");
    EXPECT_EQ(dialogTitles, (std::vector<std::string>{"Colour of Figure 2"}));
}

TEST_F(FigureMenuTest, AddFromFileAsksWhichFigureOfAScene) {
    std::vector<SceneFigure> figures(2);
    figures[0].name = "Left";
    figures[1].name = "Right";
    figures[1].colour = {0x40, 0x50, 0x60};
    for (SceneFigure& figure : figures) {
        figure.poses = makeSequence(3);
        figure.placements.resize(3);
    }
    chosenFile = dir.file("pair.zscene");
    ASSERT_EQ(saveScene(Scene::ofFigures(std::move(figures)), chosenFile.c_str()), 0);
    std::vector<std::string> offered;
    // Reads the names from column 0 of the combo box's model, then picks row 1, so "Right" must be
    // the figure that is added.
    answerDialog = [&offered](GtkDialog* dialog) {
        GtkWidget* choice = findNamed(GTK_WIDGET(dialog), kFigureChoiceName);
        if (choice == nullptr) return gint(GTK_RESPONSE_CANCEL);
        GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(choice));
        GtkTreeIter row;
        for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more;
             more = gtk_tree_model_iter_next(model, &row)) {
            gchar* name = nullptr;
            // Hands out a newly allocated copy of the string, freed below once it is stored; the
            // -1 ends the list of columns.
            gtk_tree_model_get(model, &row, 0, &name, -1);
            offered.emplace_back(name);
            g_free(name);
        }
        gtk_combo_box_set_active(GTK_COMBO_BOX(choice), 1);
        return gint(GTK_RESPONSE_OK);
    };
    choose("Add Figure From _File…");
    EXPECT_EQ(chooserFilters,
              (std::vector<std::string>{"Animations (*.sff)", "Scenes (*.zscene)", "All animation files", "All files"}));
    EXPECT_EQ(offered, (std::vector<std::string>{"Left", "Right"}));
    ASSERT_EQ(scene.figureCount(), 2);
    EXPECT_EQ(scene.name(1), "Right");
    // The added figure keeps the colour stored in the file and does not take one from the palette.
    EXPECT_EQ(scene.colour(1), (Colour{0x40, 0x50, 0x60}));
    EXPECT_EQ(state.selectedFigure, 1);
    EXPECT_EQ(undoCaption(), "Undo Add Figure From File");

    // Cancelled, the question adds nothing.
    answerDialog = [](GtkDialog*) { return gint(GTK_RESPONSE_CANCEL); };
    // The chooser still accepts the same file; it is the question about the figure that is
    // cancelled now.
    choose("Add Figure From _File…");
    EXPECT_EQ(scene.figureCount(), 2);
}

TEST_F(FigureMenuTest, AddFromADamagedFileShowsItsReasonAndAddsNothing) {
    chosenFile = dir.file("short.sff");
    ASSERT_EQ(makeSequence(2).save(chosenFile.c_str()), 0);
    // At 20 bytes the file still tells its 2 frames but holds none of them whole, hence "0 of 2"
    // in the message.
    ASSERT_EQ(truncate(chosenFile.c_str(), 20), 0);
    const Scene before = scene;
    choose("Add Figure From _File…");
    EXPECT_EQ(scene.figureCount(), 1);
    EXPECT_TRUE(sameStoredValues(scene.poses(0), before.poses(0)));
    EXPECT_EQ(messageLineText(), chosenFile + ": file ends after 0 of 2 frames");
    EXPECT_TRUE(dialogTitles.empty());
    EXPECT_FALSE(canUndo());
}

TEST_F(FigureMenuTest, EscapeWhileTheFileIsReadCancelsAndAddsNothing) {
    Scene pair = Scene::ofSequence(makeSequence(3));
    // Two figures would lead to the question which one to add, so the empty dialogTitles below
    // shows that the cancel came before it.
    ASSERT_EQ(pair.addCopyOf(0), 1);
    chosenFile = dir.file("pair.zscene");
    ASSERT_EQ(saveScene(pair, chosenFile.c_str()), 0);
    // Reports Escape as pressed whenever the loading asks, so no key event has to arrive at the
    // right moment.
    previewEscapePressed = [] { return true; };
    choose("Add Figure From _File…");
    EXPECT_EQ(scene.figureCount(), 1);
    EXPECT_EQ(messageLineText(), loadCancelledMessage(displayNameOf(chosenFile)));
    EXPECT_TRUE(dialogTitles.empty());
    EXPECT_FALSE(canUndo());
}

}  // namespace
