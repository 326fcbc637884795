// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/export_menu.h"

#include "editing/editing_session.h"
#include "panel/dialogs/export_messages.h"
#include "panel/dialogs/export_options_box.h"
#include "panel/dialogs/export_settings.h"
#include "panel/dialogs/file_chooser.h"
#include "panel/dialogs/file_extension.h"
#include "panel/message_line.h"
#include "panel/panel_window.h"
#include "panel/translate.h"

#include <glib/gi18n.h>
#include <strings.h>

#include <cstdio>
#include <cstring>

// Takes an export from the menu to the start hook. exportDocument loads the remembered options,
// lets chooseFileToExport run the dialog, saves what came back and hands name and options to the
// hook. The format travels as an index into kExportChoices: it is stored on each file filter, read
// back by activeChoice and turned into an extension on the name. The ExportOptionsBox lives on
// chooseFileToExport's stack, and the filter handler reaches it through a pointer stored on the
// dialog.
ExportHooks exportHooks;

// The order matters: a filter stores its entry's index, and entry 0 is the fallback for a missing
// filter or a bad index as well as the suggested format. Extensions must stay lower case, since
// ExportOptionsBox compares them exactly.
const ExportChoice kExportChoices[] = {
    {N_("GIF animation (*.gif)"), ".gif"},
    {N_("PNG pictures, one per sample (*.png)"), ".png"},
    {N_("BVH motion (*.bvh)"), ".bvh"},
    {N_("glTF binary (*.glb)"), ".glb"},
    {N_("glTF with embedded data (*.gltf)"), ".gltf"},
    {N_("MP4 video, H.264 (*.mp4)"), ".mp4"},
    {N_("WebM video, VP9 (*.webm)"), ".webm"},
    {N_("Web page in 3D (*.html)"), ".html"},
};
const int kExportChoiceCount = int(G_N_ELEMENTS(kExportChoices));

namespace {

// Object data keys: the first sits on each filter and holds its index, the second on the dialog
// and holds the options box.
constexpr char kChoiceKey[] = "zorvalit-export-choice";
constexpr char kOptionsKey[] = "zorvalit-export-options";

bool endsWith(const std::string& name, const char* extension) {
    const std::size_t length = std::strlen(extension);
    // The size test comes first so that the subtraction cannot wrap, and it is strict, so a bare
    // ".gif" does not count as a name with an extension. "walk.GIF" has 8 characters and is
    // compared from position 4, ignoring case.
    return name.size() > length && strcasecmp(name.c_str() + name.size() - length, extension) == 0;
}

// The name's extension, if it is a format's; else npos.
std::size_t formatExtensionAt(const std::string& name) {
    for (const ExportChoice& choice : kExportChoices) {
        if (endsWith(name, choice.extension)) return name.size() - std::strlen(choice.extension);
    }
    return std::string::npos;
}

int activeChoice(GtkFileChooser* chooser) {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    // Index 0 is stored as a null pointer, the same as no data at all; both mean the first choice.
    return filter != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(filter), kChoiceKey)) : 0;
}

// Another format chosen: the name typed so far takes its extension, so that
// the filter is how a user picks the format.
void onFilterChanged(GObject* object, GParamSpec*, gpointer) {
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(object);
    // Null when the chooser was opened without options, and again once chooseFileToExport has
    // cleared it.
    auto* box = static_cast<ExportOptionsBox*>(g_object_get_data(object, kOptionsKey));
    if (box != nullptr) box->showFormat(kExportChoices[activeChoice(chooser)].extension);
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (name == nullptr) return;
    gchar* base = g_path_get_basename(name);
    g_free(name);
    std::string typed = base;
    g_free(base);
    const std::size_t at = formatExtensionAt(typed);
    // Only a format's extension is swapped: "walk.gif" becomes "walk.png" under the PNG filter,
    // while "walk" or "walk.v2" stays as typed until completeExportName runs.
    if (at == std::string::npos) return;
    const std::string renamed = typed.substr(0, at) + kExportChoices[activeChoice(chooser)].extension;
    if (renamed == typed) return;
    // The chooser returns names in the file system's encoding but takes the current name as UTF-8,
    // hence the conversion.
    gchar* shown = g_filename_display_name(renamed.c_str());
    gtk_file_chooser_set_current_name(chooser, shown);
    g_free(shown);
}

std::string completeExportName(GtkFileChooser* chooser, const std::string& typed) {
    return exportNameFor(typed, activeChoice(chooser));
}

// The document's folder and name, as a GIF.
std::string suggestedOutput() {
    const std::string& name = documentName();
    std::string folder;
    std::string stem = translate(N_("Untitled"));
    if (!name.empty()) {
        // A relative document name is resolved against the current directory, so the suggestion
        // has a full folder.
        gchar* absolute = g_canonicalize_filename(name.c_str(), nullptr);
        gchar* directory = g_path_get_dirname(absolute);
        gchar* base = g_path_get_basename(absolute);
        folder = directory;
        stem = base;
        g_free(base);
        g_free(directory);
        g_free(absolute);
        // Only the last extension goes, so "walk.take.bvh" gives "walk.take". A dot at position 0
        // is part of a hidden file's name and stays.
        const std::size_t dot = stem.find_last_of('.');
        if (dot != std::string::npos && dot > 0) stem.erase(dot);
    } else {
        gchar* here = g_get_current_dir();
        folder = here;
        g_free(here);
    }
    return folder + "/" + stem + kExportChoices[0].extension;
}

}  // namespace

std::string exportNameFor(const std::string& chosen, int choice) {
    // A typed format extension wins over the filter: "walk.png" stays so even with the GIF filter
    // active.
    if (chosen.empty() || formatExtensionAt(chosen) != std::string::npos) return chosen;
    if (choice < 0 || choice >= kExportChoiceCount) choice = 0;
    return withExtension(chosen, kExportChoices[choice].extension);
}

std::string chooseFileToExport(GtkWindow* parent, const std::string& suggested, ExportOptions* options) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(translate(N_("Export Animation")), parent,
                                                    GTK_FILE_CHOOSER_ACTION_SAVE, GTK_STOCK_CANCEL,
                                                    GTK_RESPONSE_CANCEL, translate(N_("_Export")),
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // Keeps the selection to local files, which gtk_file_chooser_get_filename can return as a
    // path.
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    for (int i = 0; i < kExportChoiceCount; ++i) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, translate(kExportChoices[i].filterName));
        // Filter patterns are case-sensitive, so "*.gif" and "*.GIF" are both added; a mixed
        // "walk.Gif" is not listed.
        const std::string lower = std::string("*") + kExportChoices[i].extension;
        gtk_file_filter_add_pattern(filter, lower.c_str());
        gchar* upper = g_ascii_strup(lower.c_str(), -1);
        gtk_file_filter_add_pattern(filter, upper);
        g_free(upper);
        g_object_set_data(G_OBJECT(filter), kChoiceKey, GINT_TO_POINTER(i));
        gtk_file_chooser_add_filter(chooser, filter);
    }
    ExportOptionsBox box;
    if (options != nullptr) {
        box.build(*options);
        gtk_file_chooser_set_extra_widget(chooser, box.box);
        // The dialog keeps a bare pointer to this stack object, so it has to be cleared before the
        // function returns.
        g_object_set_data(G_OBJECT(dialog), kOptionsKey, &box);
    }
    suggestFile(chooser, suggested);
    if (options != nullptr) box.showFormat(kExportChoices[activeChoice(chooser)].extension);
    // Connected after the suggestion is in place, so filter changes during set-up do not rename
    // it. That is why showFormat is called by hand just above for the starting filter.
    g_signal_connect(dialog, "notify::filter", G_CALLBACK(onFilterChanged), nullptr);

    std::string chosen;
    if (runCompletingName(GTK_DIALOG(dialog), completeExportName) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(chooser);
        if (name != nullptr) chosen = name;
        g_free(name);
        // Must happen before the dialog is destroyed, because read() takes the values from live
        // widgets. On Cancel the caller's options keep their old values.
        if (options != nullptr && !chosen.empty()) *options = box.read();
    }
    // Cleared before the destruction, so a filter notification during it finds no box.
    g_object_set_data(G_OBJECT(dialog), kOptionsKey, nullptr);
    gtk_widget_destroy(dialog);
    return chosen;
}

void exportDocument() {
    if (exportHooks.start == nullptr || session.state.scene == nullptr) return;
    if (exportHooks.running != nullptr && exportHooks.running()) {
        showMessage(exportRunningMessage());
        return;
    }
    GtkWindow* parent = panelWindow != nullptr ? GTK_WINDOW(panelWindow) : nullptr;
    const std::string settings = settingsFileName();
    ExportOptions options = loadExportOptions(settings);
    const std::string output = chooseFileToExport(parent, suggestedOutput(), &options);
    // Cancel leaves before the save, so the remembered options stay as they were.
    if (output.empty()) return;
    std::string why;
    // Not remembered is no reason not to export, nor to say so at every export.
    static std::string said;
    // A failed save is printed once per distinct reason in a row and does not stop the export,
    // which uses the options in memory.
    if (saveExportOptions(settings, options, &why) != 0 && why != said) {
        std::fprintf(stderr, translate("zorvalit: settings: %s\n"), why.c_str());
        said = why;
    }
    exportHooks.start(output, options);
}
