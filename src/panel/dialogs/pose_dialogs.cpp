// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/pose_dialogs.h"

#include "editing/editing_session.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/message_line.h"
#include "panel/panel_window.h"
#include "panel/translate.h"
#include "reasons/reason.h"

#include <glib/gi18n.h>

#include <string>
#include <vector>

namespace {

// Asks the user for a pose to save or delete and carries the answer out on the pose library. Both
// commands reload the library first, build a modal dialog over the panel window and loop on
// askQuestion: a failure puts its reason in the dialog and asks again, while success or any answer
// but accept ends the loop. The dialog is then destroyed and the library reloaded, after a cancel
// too.
GtkWindow* parentWindow() { return panelWindow != nullptr ? GTK_WINDOW(panelWindow) : nullptr; }

GtkWidget* newDialog(const char* title, const char* accept) {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(
        title, parentWindow(), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        translate(N_("_Cancel")), GTK_RESPONSE_CANCEL, accept, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_container_set_border_width(GTK_CONTAINER(dialog), 6);
    return dialog;
}

GtkWidget* addLine(GtkWidget* dialog, GtkWidget* widget) {
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), widget, FALSE, FALSE, 4);
    return widget;
}

GtkWidget* newReasonLine() {
    GtkWidget* reason = gtk_label_new("");
    gtk_widget_set_name(reason, "pose-name-reason");
    gtk_misc_set_alignment(GTK_MISC(reason), 0.0f, 0.5f);
    gtk_label_set_line_wrap(GTK_LABEL(reason), TRUE);
    return reason;
}

// A second modal dialog on top of the first. Only Replace counts as agreement: Cancel, closing the
// window and a withdrawn dialog all leave the old pose alone.
bool replaceAgreed(GtkWidget* parent, const std::string& name) {
    GtkWidget* question = gtk_message_dialog_new(
        GTK_WINDOW(parent), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), GTK_MESSAGE_QUESTION,
        GTK_BUTTONS_NONE, translate("You have a pose called “%s”. Replace it?"), name.c_str());
    gtk_window_set_title(GTK_WINDOW(question), translate("Replace Pose"));
    gtk_dialog_add_buttons(GTK_DIALOG(question), translate("_Cancel"), GTK_RESPONSE_CANCEL, translate("_Replace"),
                           GTK_RESPONSE_ACCEPT, nullptr);
    const gint answer = askQuestion(GTK_DIALOG(question));
    gtk_widget_destroy(question);
    return answer == GTK_RESPONSE_ACCEPT;
}

}  // namespace

void savePoseAsked(PoseLibrary& library) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    // Copied now: what is saved is the pose the user chose to save.
    const Frame pose = state->scene->frameAt(state->selectedFigure, state->currentFrame);
    library.reload();

    GtkWidget* dialog = newDialog(translate(N_("Save Pose")), translate(N_("_Save")));
    addLine(dialog, gtk_label_new(translate(N_("Name of the pose:"))));
    GtkWidget* entry = addLine(dialog, gtk_entry_new());
    gtk_widget_set_name(entry, "pose-name");
    // Enter in the entry answers with the dialog's default response, which newDialog sets to
    // accept.
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    GtkWidget* reason = addLine(dialog, newReasonLine());
    gtk_widget_show_all(dialog);
    // The entry keeps its text from one round to the next, so a refused name can be corrected.
    // Once dialogs are withdrawn, askQuestion gives GTK_RESPONSE_NONE and the loop ends.
    while (askQuestion(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        const std::string name = gtk_entry_get_text(GTK_ENTRY(entry));
        Outcome status;
        // The name is checked first, so nobody is asked about replacing under a name that can't be
        // used; such a name goes on to save, whose status gives the reason shown. Declining the
        // replacement returns to the dialog with nothing saved.
        if (checkPoseName(name) == kOk && library.hasOwn(name) && !replaceAgreed(dialog, name)) continue;
        if (library.save(name, pose, &status) == 0) {
            // TRANSLATORS: the name the pose was saved under.
            gchar* said = g_strdup_printf(translate("Pose “%s” saved"), name.c_str());
            showMessage(said);
            g_free(said);
            break;
        }
        gtk_label_set_text(GTK_LABEL(reason), describe(status).c_str());
    }
    gtk_widget_destroy(dialog);
    library.reload();
}

void deletePoseAsked(PoseLibrary& library) {
    library.reload();
    // Names are copied in the order the combo box gets them, so row i of the box is own[i]; the
    // index read back below relies on that.
    std::vector<std::string> own;
    for (const PoseEntry& pose : library.poses) {
        if (pose.own) own.push_back(pose.name);
    }
    // With no pose of the user's there is nothing to offer, so no dialog appears.
    if (own.empty()) return;

    GtkWidget* dialog = newDialog(translate(N_("Delete Pose")), translate(N_("_Delete")));
    addLine(dialog, gtk_label_new(translate(N_("Which of your poses is to go?"))));
    GtkWidget* choice = addLine(dialog, gtk_combo_box_new_text());
    gtk_widget_set_name(choice, "pose-to-delete");
    for (const std::string& name : own) gtk_combo_box_append_text(GTK_COMBO_BOX(choice), name.c_str());
    gtk_combo_box_set_active(GTK_COMBO_BOX(choice), 0);
    GtkWidget* reason = addLine(dialog, newReasonLine());
    gtk_widget_show_all(dialog);
    while (askQuestion(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        const gint chosen = gtk_combo_box_get_active(GTK_COMBO_BOX(choice));
        // GTK gives -1 when no row is active, which must not become an index.
        if (chosen < 0) continue;
        Outcome status;
        if (library.remove(own[std::size_t(chosen)], &status) == 0) {
            // TRANSLATORS: the name of the pose that was deleted.
            gchar* said = g_strdup_printf(translate("Pose “%s” deleted"), own[std::size_t(chosen)].c_str());
            showMessage(said);
            g_free(said);
            break;
        }
        // The pose could not be removed: the dialog stays up with the reason, and the user can try
        // again, choose another or cancel.
        gtk_label_set_text(GTK_LABEL(reason), describe(status).c_str());
    }
    gtk_widget_destroy(dialog);
    library.reload();
}
