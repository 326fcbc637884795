// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/figure_menu.h"

#include "editing/editing_session.h"
#include "editing/figure_commands.h"
#include "panel/dialogs/file_chooser.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/document_name.h"
#include "panel/files/document_load.h"
#include "panel/files/file_messages.h"
#include "panel/menus/menu_bar.h"
#include "panel/menus/menu_commands.h"
#include "panel/message_line.h"
#include "panel/panel_window.h"
#include "panel/translate.h"
#include "reasons/reason.h"

#include <glib/gi18n.h>

#include <string>

// Builds the Figure menu and carries out its commands on the selected figure or the scene. A
// command that needs an answer first runs a modal dialog, takes the answer out of its widgets,
// destroys it and only then calls the editing command. What a command refuses ends up as a failure
// on the message line. The one piece of state held here is the Remove item, whose sensitivity
// follows the number of figures.
const char kFigureChoiceName[] = "figure-choice";
const char kFigureNameEntryName[] = "figure-name-entry";

namespace {

// Set by addFigureMenu and cleared when the item is destroyed, so that a later refresh does not
// reach a dead widget.
GtkWidget* removeItem = nullptr;

GtkWindow* panelParent() { return panelWindow != nullptr ? GTK_WINDOW(panelWindow) : nullptr; }

// Needs both a nonzero status and a reason in `why`: a command that fails without giving one shows
// nothing.
void showRefusal(int status, const Outcome& why) {
    if (status != 0 && !why.ok()) showFailure(describe(why));
}

void onRemoveItemDestroy(GtkWidget*, gpointer) { removeItem = nullptr; }

// A question with a widget of the answer's under its text and Cancel beside
// `accept`, which Return in the widget chooses.
GtkWidget* questionWithField(const char* title, const std::string& text, const char* accept, GtkWidget* field) {
    // The text is passed through "%s" because it may hold a file or figure name, in which a
    // percent sign must not be read as a format.
    GtkWidget* dialog = gtk_message_dialog_new(panelParent(),
                                               GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title);
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), translate("_Cancel"), GTK_RESPONSE_CANCEL, accept, GTK_RESPONSE_OK,
                           nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    // From here the dialog owns the field: destroying the dialog destroys it too, so callers read
    // the answer before that.
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), field, FALSE, FALSE, 6);
    gtk_widget_show(field);
    return dialog;
}

// Which of the scene's figures to add; -1 when the user cancels.
std::int32_t chooseFigureOf(const Scene& source, const std::string& file) {
    GtkWidget* choice = gtk_combo_box_new_text();
    gtk_widget_set_name(choice, kFigureChoiceName);
    // Rows are added in figure order, so the row number is the figure's index: choosing the third
    // row gives 2.
    for (std::int32_t f = 0; f < source.figureCount(); ++f) {
        gtk_combo_box_append_text(GTK_COMBO_BOX(choice), source.name(f).c_str());
    }
    // With the first row active from the start, accepting at once gives figure 0 and not the -1 of
    // an empty choice.
    gtk_combo_box_set_active(GTK_COMBO_BOX(choice), 0);
    gchar* text = g_strdup_printf(translate("Which figure of %s do you want to add?"), displayNameOf(file).c_str());
    GtkWidget* dialog = questionWithField(translate("Add Figure From File"), text, translate("_Add"), choice);
    g_free(text);
    const gint answer = askQuestion(GTK_DIALOG(dialog));
    const std::int32_t chosen = gtk_combo_box_get_active(GTK_COMBO_BOX(choice));
    gtk_widget_destroy(dialog);
    return answer == GTK_RESPONSE_OK ? chosen : -1;
}

}  // namespace

void addFigureMenu(GtkWidget* bar, GtkAccelGroup* accelGroup) {
    GtkWidget* top = gtk_menu_item_new_with_mnemonic(translate(N_("F_igure")));
    GtkWidget* menu = gtk_menu_new();
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
    addCommandItem(menu, accelGroup, MenuCommand::AddFigure);
    addCommandItem(menu, accelGroup, MenuCommand::AddFigureFromFile);
    removeItem = addCommandItem(menu, accelGroup, MenuCommand::RemoveFigure);
    g_signal_connect(removeItem, "destroy", G_CALLBACK(onRemoveItemDestroy), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    addCommandItem(menu, accelGroup, MenuCommand::RenameFigure);
    addCommandItem(menu, accelGroup, MenuCommand::FigureColour);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    addCommandItem(menu, accelGroup, MenuCommand::PreviousFigure);
    addCommandItem(menu, accelGroup, MenuCommand::NextFigure);
    // Gives the Remove item its sensitivity at once, without waiting for the next refresh.
    refreshFigureMenu();
}

// Remove is greyed with one figure or no editable state, and enabled from two figures on. Before
// the menu is built there is nothing to set.
void refreshFigureMenu() {
    if (removeItem == nullptr) return;
    const EditorState* state = editableState();
    gtk_widget_set_sensitive(removeItem, state != nullptr && state->scene->figureCount() > 1);
}

void addFigureShowingReason() {
    Outcome why;
    showRefusal(addFigure(&why), why);
}

void addFigureFromChosenFile() {
    if (editableState() == nullptr) return;
    const std::string name = chooseFileToOpen(panelParent());
    if (name.empty()) return;
    // The file is read into a scene of its own, so cancelling the load or the choice of figure
    // leaves the document as it was.
    Scene source;
    Outcome why;
    const std::int32_t frames = readShowingProgress(name, source, &why);
    // Cancelling also gives a negative count, so it is told apart by its code before the failures
    // below and shown as a plain message.
    if (frames < 0 && why.code == kFileLoadCancelled) {
        showMessage(loadCancelledMessage(displayNameOf(name)));
        return;
    }
    if (frames <= 0) {
        // A count of 0 is not a read error, so its reason is made here from the file name; a
        // negative count is explained by `why`.
        showFailure(describe(frames == 0 ? Outcome::of(kFileNoFrames, name) : why));
        return;
    }
    // A file with a single figure needs no question and gives index 0; -1 can only come from a
    // cancelled choice.
    const std::int32_t figure = source.figureCount() > 1 ? chooseFigureOf(source, name) : 0;
    if (figure < 0) return;
    showRefusal(addFigureFrom(source, figure, &why), why);
}

void removeFigureShowingReason() {
    Outcome why;
    showRefusal(removeFigure(&why), why);
}

void renameChosenFigure() {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    // A copy, so the old name does not depend on the scene while the dialog is open.
    const std::string old = state->scene->name(state->selectedFigure);
    GtkWidget* entry = gtk_entry_new();
    gtk_widget_set_name(entry, kFigureNameEntryName);
    gtk_entry_set_text(GTK_ENTRY(entry), old.c_str());
    // Return in the entry triggers the dialog's default response, which questionWithField sets to
    // OK.
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gchar* text = g_strdup_printf(translate("New name of %s:"), old.c_str());
    GtkWidget* dialog = questionWithField(translate("Rename Figure"), text, translate("_Rename"), entry);
    g_free(text);
    const gint answer = askQuestion(GTK_DIALOG(dialog));
    // The entry owns its text, so it is copied before the dialog is destroyed.
    const std::string name = gtk_entry_get_text(GTK_ENTRY(entry));
    gtk_widget_destroy(dialog);
    if (answer != GTK_RESPONSE_OK) return;
    Outcome why;
    showRefusal(renameFigure(name, &why), why);
}

void recolourChosenFigure() {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    const Colour old = state->scene->colour(state->selectedFigure);
    gchar* title = g_strdup_printf(translate("Colour of %s"), state->scene->name(state->selectedFigure).c_str());
    GtkWidget* dialog = gtk_color_selection_dialog_new(title);
    g_free(title);
    gtk_window_set_transient_for(GTK_WINDOW(dialog), panelParent());
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    GtkColorSelection* selection =
        GTK_COLOR_SELECTION(gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(dialog)));
    // 257 spreads a byte over GDK's 16 bits, so that the shift back is exact.
    const GdkColor start = {0, guint16(old.r * 257), guint16(old.g * 257), guint16(old.b * 257)};
    // The previous colour is the one shown for comparison, the current one is what the user
    // changes; both start as the figure's own.
    gtk_color_selection_set_previous_color(selection, &start);
    gtk_color_selection_set_current_color(selection, &start);
    const gint answer = askQuestion(GTK_DIALOG(dialog));
    GdkColor chosen;
    // Has to come before the destroy, which takes the selection widget with it.
    gtk_color_selection_get_current_color(selection, &chosen);
    gtk_widget_destroy(dialog);
    if (answer != GTK_RESPONSE_OK) return;
    // Keeps the high byte of each channel: 200 went in as 51400 and comes back as 200, and the
    // full 65535 gives 255.
    recolourFigure({std::uint8_t(chosen.red >> 8), std::uint8_t(chosen.green >> 8), std::uint8_t(chosen.blue >> 8)});
}
