// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/file_chooser.h"

#include "panel/dialogs/file_extension.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

#include <string>

FileDialogRunner fileDialogRunner = gtk_dialog_run;

namespace {

// Animation files first, so the chooser starts on them; everything else is
// one choice away for files named otherwise.
void addFilters(GtkFileChooser* chooser) {
    GtkFileFilter* animations = gtk_file_filter_new();
    gtk_file_filter_set_name(animations, translate(N_("Animation files (*.sff)")));
    gtk_file_filter_add_pattern(animations, "*.sff");
    gtk_file_filter_add_pattern(animations, "*.SFF");
    gtk_file_chooser_add_filter(chooser, animations);
    GtkFileFilter* everything = gtk_file_filter_new();
    gtk_file_filter_set_name(everything, translate(N_("All files")));
    gtk_file_filter_add_pattern(everything, "*");
    gtk_file_chooser_add_filter(chooser, everything);
    gtk_file_chooser_set_filter(chooser, animations);
}

GtkWidget* newChooser(GtkWindow* parent, const char* title, GtkFileChooserAction action, const char* accept) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title, parent, action, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
                                                    accept, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    addFilters(chooser);
    return dialog;
}

// The name the user accepted, as the file system spells it; empty otherwise.
std::string runChooser(GtkWidget* dialog, NameCompletion complete = nullptr) {
    std::string chosen;
    const gint response = complete != nullptr ? runCompletingName(GTK_DIALOG(dialog), complete)
                                              : runDialog(GTK_DIALOG(dialog), fileDialogRunner);
    if (response == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
        if (name != nullptr) chosen = name;
        g_free(name);
    }
    gtk_widget_destroy(dialog);
    return chosen;
}

// Save As under either filter, the animation files' and "All files": a name
// typed without an extension gets .sff, since the document is one.
std::string animationName(GtkFileChooser*, const std::string& typed) { return withDefaultExtension(typed, ".sff"); }

struct PendingCompletion {
    GtkDialog* dialog;
    NameCompletion complete;
};

// Shows `completed` in the name entry: relative to the chooser's folder
// where it lies in it, as typed, else in full.
void showName(GtkFileChooser* chooser, const std::string& completed) {
    gchar* folder = gtk_file_chooser_get_current_folder(chooser);
    std::string inFolder = folder != nullptr ? folder : "";
    g_free(folder);
    if (!inFolder.empty() && inFolder.back() != '/') inFolder += '/';
    const bool inside = !inFolder.empty() && completed.compare(0, inFolder.size(), inFolder) == 0;
    gchar* shown = g_filename_display_name(inside ? completed.c_str() + inFolder.size() : completed.c_str());
    gtk_file_chooser_set_current_name(chooser, shown);
    g_free(shown);
}

// Runs before every handler of a dialog's "response", the file chooser's
// own check of the name among them.
gboolean completeBeforeResponse(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
    const PendingCompletion& pending = *static_cast<PendingCompletion*>(data);
    if (count < 2 || g_value_get_object(&values[0]) != pending.dialog ||
        g_value_get_int(&values[1]) != GTK_RESPONSE_ACCEPT) {
        return TRUE;
    }
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(pending.dialog);
    gchar* name = gtk_file_chooser_get_filename(chooser);
    // A folder's name opens the folder.
    if (name != nullptr && !g_file_test(name, G_FILE_TEST_IS_DIR)) {
        const std::string completed = pending.complete(chooser, name);
        if (completed != name) showName(chooser, completed);
    }
    g_free(name);
    return TRUE;
}

// Relative names in the panel are relative to the working directory, so the
// choosers start there too.
void startInWorkingDirectory(GtkFileChooser* chooser) {
    gchar* here = g_get_current_dir();
    gtk_file_chooser_set_current_folder(chooser, here);
    g_free(here);
}

}  // namespace

gint runCompletingName(GtkDialog* dialog, NameCompletion complete) {
    PendingCompletion pending{dialog, complete};
    const guint response = g_signal_lookup("response", GTK_TYPE_DIALOG);
    const gulong hook = g_signal_add_emission_hook(response, 0, completeBeforeResponse, &pending, nullptr);
    const gint answer = runDialog(dialog, fileDialogRunner);
    g_signal_remove_emission_hook(response, hook);
    return answer;
}

std::string chooseFileToOpen(GtkWindow* parent) {
    GtkWidget* dialog =
        newChooser(parent, translate(N_("Open Animation")), GTK_FILE_CHOOSER_ACTION_OPEN, GTK_STOCK_OPEN);
    startInWorkingDirectory(GTK_FILE_CHOOSER(dialog));
    return runChooser(dialog);
}

void suggestFile(GtkFileChooser* chooser, const std::string& path) {
    gchar* folder = g_path_get_dirname(path.c_str());
    gchar* base = g_path_get_basename(path.c_str());
    gtk_file_chooser_set_current_folder(chooser, folder);
    // The entry takes UTF-8; a name the file system spells otherwise is
    // shown as GLib converts it.
    gchar* shown = g_filename_display_name(base);
    gtk_file_chooser_set_current_name(chooser, shown);
    g_free(shown);
    g_free(base);
    g_free(folder);
}

std::string chooseFileToSave(GtkWindow* parent, const std::string& suggested) {
    GtkWidget* dialog =
        newChooser(parent, translate(N_("Save Animation As")), GTK_FILE_CHOOSER_ACTION_SAVE, GTK_STOCK_SAVE);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    if (suggested.empty()) {
        startInWorkingDirectory(chooser);
    } else {
        gchar* absolute = g_canonicalize_filename(suggested.c_str(), nullptr);
        suggestFile(chooser, absolute);
        g_free(absolute);
    }
    return runChooser(dialog, animationName);
}
