// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel.h"
#include "panel/panel_access.h"
#include "panel/panel_handlers.h"
#include "panel/panel_widgets.h"

#include <cstdio>
#include <cstdint>
#include <string>

void showFailure(const std::string& reason) {
    std::fprintf(stderr, "zorvalit: %s\n", reason.c_str());
    GtkWidget* label = panelWidgets.labeldebug;
    if (label == nullptr) return;
    gchar* text = g_utf8_make_valid(reason.c_str(), -1);
    gtk_label_set_text(GTK_LABEL(label), text);
    gtk_widget_set_tooltip_text(label, text);
    g_free(text);
}

// Save takes the entry's text as the path, so a name made valid for showing
// would save somewhere else; such a name stays out.
void showFileName(const char* name) {
    if (panelWidgets.entryfile == nullptr || !g_utf8_validate(name, -1, nullptr)) return;
    gtk_entry_set_text(GTK_ENTRY(panelWidgets.entryfile), name);
}

namespace {

void clearFailure() {
    GtkWidget* label = panelWidgets.labeldebug;
    if (label == nullptr) return;
    gtk_label_set_text(GTK_LABEL(label), "");
    gtk_widget_set_tooltip_text(label, nullptr);
}

// The path exactly as typed; relative to the working directory.
const char* enteredName() {
    if (panelWidgets.entryfile == nullptr) return "";
    return gtk_entry_get_text(GTK_ENTRY(panelWidgets.entryfile));
}

}  // namespace

// The file is checked whole before it replaces the document, so a bad file
// never costs the frames being edited; an empty one changes nothing either.
void onButtonLoadClicked(GtkButton*, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    const char* name = enteredName();
    FrameSequence& document = *state->sequence;
    FileStatus status;
    const std::int32_t read = document.loadReplacing(name, &status);
    if (read < 0) {
        showFailure(status.reason);
    } else if (read == 0) {
        showFailure(std::string(name) + ": file holds no frames");
    } else {
        clearFailure();
    }
    // A file changed by another program while it was read leaves what was
    // read of it, which may be nothing.
    if (document.count() == 0) {
        document.appendCopyOfLast();
        document.rebuildHierarchy(kLimbParents);
    }
    if (state->currentFrame > document.count() - 1) state->currentFrame = document.count() - 1;
    refreshPanel();
}

void onButtonSaveClicked(GtkButton*, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    FileStatus status;
    if (state->sequence->save(enteredName(), &status) != 0) {
        showFailure(status.reason);
    } else {
        clearFailure();
    }
    refreshPanel();
}
