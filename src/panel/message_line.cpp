// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/message_line.h"

#include "panel/message_fit.h"
#include "panel/panel_widgets.h"

#include <cstdio>
#include <string>

namespace {

int labelTextWidth(const std::string& text, void* label) {
    PangoLayout* layout = gtk_widget_create_pango_layout(static_cast<GtkWidget*>(label), text.c_str());
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    return width;
}

// The tooltip keeps the whole text.
void showInMessageLine(const std::string& text) {
    GtkWidget* label = panelWidgets.labeldebug;
    if (label == nullptr) return;
    gchar* shown = g_utf8_make_valid(text.c_str(), -1);
    // Until the label has its place its width is not known.
    const int width = label->allocation.width;
    if (gtk_widget_get_mapped(label) && width > 1) {
        gtk_label_set_text(GTK_LABEL(label), fitMessage(shown, width, labelTextWidth, label).c_str());
    } else {
        gtk_label_set_text(GTK_LABEL(label), shown);
    }
    gtk_widget_set_tooltip_text(label, *shown != '\0' ? shown : nullptr);
    g_free(shown);
}

}  // namespace

void showFailure(const std::string& reason) {
    std::fprintf(stderr, "zorvalit: %s\n", reason.c_str());
    showInMessageLine(reason);
}

void showMessage(const std::string& text) { showInMessageLine(text); }

// Save takes the entry's text as the path, so a name made valid for showing
// would save somewhere else; such a name stays out.
void showFileName(const char* name) {
    if (panelWidgets.entryfile == nullptr || !g_utf8_validate(name, -1, nullptr)) return;
    gtk_entry_set_text(GTK_ENTRY(panelWidgets.entryfile), name);
}
