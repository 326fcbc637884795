// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/file_chooser.h"

#include "panel/dialogs/file_extension.h"
#include "panel/dialogs/question_dialog.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

#include <string>

FileDialogRunner fileDialogRunner = gtk_dialog_run;

namespace {

// The extension a filter's files have, for a name typed under it; none for
// the filters that show both kinds.
constexpr char kExtensionKey[] = "zorvalit-extension";

GtkFileFilter* addFilter(GtkFileChooser* chooser, const char* name, const char* const* patterns,
                         const char* extension) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name);
    for (const char* const* pattern = patterns; *pattern != nullptr; ++pattern) {
        gtk_file_filter_add_pattern(filter, *pattern);
    }
    g_object_set_data(G_OBJECT(filter), kExtensionKey, const_cast<char*>(extension));
    gtk_file_chooser_add_filter(chooser, filter);
    return filter;
}

struct ChooserFilters {
    GtkFileFilter* animations;
    GtkFileFilter* scenes;
    GtkFileFilter* both;
};

// Animation files first, then scenes and the two together; everything else
// is one choice away for files named otherwise.
ChooserFilters addFilters(GtkFileChooser* chooser) {
    static const char* const kAnimations[] = {"*.sff", "*.SFF", nullptr};
    static const char* const kScenes[] = {"*.zscene", "*.ZSCENE", nullptr};
    static const char* const kBoth[] = {"*.sff", "*.SFF", "*.zscene", "*.ZSCENE", nullptr};
    static const char* const kEverything[] = {"*", nullptr};
    ChooserFilters filters{};
    filters.animations = addFilter(chooser, translate(N_("Animations (*.sff)")), kAnimations, ".sff");
    filters.scenes = addFilter(chooser, translate(N_("Scenes (*.zscene)")), kScenes, ".zscene");
    filters.both = addFilter(chooser, translate(N_("All animation files")), kBoth, nullptr);
    addFilter(chooser, translate(N_("All files")), kEverything, nullptr);
    return filters;
}

GtkWidget* newChooser(GtkWindow* parent, const char* title, GtkFileChooserAction action, const char* accept) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title, parent, action, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
                                                    accept, GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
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

// The extension of a document saved under the filters that show both kinds.
constexpr char kDocumentExtensionKey[] = "zorvalit-document-extension";

// A name typed without an extension gets the chosen filter's, under the
// others the document's own kind's.
std::string animationName(GtkFileChooser* chooser, const std::string& typed) {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    const char* extension =
        filter != nullptr ? static_cast<const char*>(g_object_get_data(G_OBJECT(filter), kExtensionKey)) : nullptr;
    if (extension == nullptr) {
        extension = static_cast<const char*>(g_object_get_data(G_OBJECT(chooser), kDocumentExtensionKey));
    }
    return withDefaultExtension(typed, extension != nullptr ? extension : ".sff");
}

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
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_filter(chooser, addFilters(chooser).both);
    startInWorkingDirectory(chooser);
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

std::string chooseFileToSave(GtkWindow* parent, const std::string& suggested, bool scene) {
    GtkWidget* dialog =
        newChooser(parent, translate(N_("Save Animation As")), GTK_FILE_CHOOSER_ACTION_SAVE, GTK_STOCK_SAVE);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    const ChooserFilters filters = addFilters(chooser);
    gtk_file_chooser_set_filter(chooser, scene ? filters.scenes : filters.animations);
    g_object_set_data(G_OBJECT(chooser), kDocumentExtensionKey, const_cast<char*>(scene ? ".zscene" : ".sff"));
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
