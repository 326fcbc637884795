// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The panel's file buttons and its window's close.

// "delete-event" of the panel window (the window manager's close): quits as
// EXIT does, asking first about unsaved changes; the window stays for the
// shutdown. Start-up connects it.
gboolean onPanelDeleteEvent(GtkWidget* window, GdkEvent* event, gpointer userData);
// Files, by the name in the entry.
void onButtonLoadClicked(GtkButton* button, gpointer userData);
void onButtonSaveClicked(GtkButton* button, gpointer userData);
