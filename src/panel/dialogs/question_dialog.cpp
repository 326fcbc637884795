// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/question_dialog.h"

QuestionRunner questionRunner = gtk_dialog_run;

namespace {

bool withdrawn = false;

}  // namespace

gint runDialog(GtkDialog* dialog, gint (*runner)(GtkDialog* dialog)) {
    if (withdrawn) return GTK_RESPONSE_NONE;
    const gint answer = runner(dialog);
    // An answer given after the withdrawal, in the same turn of the loop,
    // does not count.
    return withdrawn ? GTK_RESPONSE_NONE : answer;
}

gint askQuestion(GtkDialog* dialog) { return runDialog(dialog, questionRunner); }

void withdrawDialogs() {
    withdrawn = true;
    // Held while they are answered: an answer may destroy another of them.
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) g_object_ref(w->data);
    for (GList* w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_DIALOG(w->data)) gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_NONE);
    }
    for (GList* w = windows; w != nullptr; w = w->next) g_object_unref(w->data);
    g_list_free(windows);
}
