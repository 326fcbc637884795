// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_window.h"

// Holds the panel window and finds widgets attached to it as object data.
GtkWidget* panelWindow = nullptr;

GtkWidget* panelWidgetNamed(const char* name) {
    if (panelWindow == nullptr) return nullptr;
    return static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(panelWindow), name));
}
