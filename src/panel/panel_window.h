// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The panel window "window1" once the panel is built, null before and after
// it is destroyed. The menus, their dialogs and the preview's keys reach the
// panel's widgets through it.
extern GtkWidget* panelWindow;

// The widget attached to the panel window under `name`; null without one.
GtkWidget* panelWidgetNamed(const char* name);
