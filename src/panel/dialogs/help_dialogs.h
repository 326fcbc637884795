// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// Help > Keyboard Shortcuts: every key of both windows with what it does.
// Returns the dialog, shown and not modal; it closes itself.
GtkWidget* showKeyboardShortcuts(GtkWindow* parent);
// Help > About: name, version, copyright and licence.
GtkWidget* showAbout(GtkWindow* parent);
