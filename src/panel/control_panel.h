// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The control panel window as start-up builds it.

// Builds the hidden control panel window "window1" with every widget placed,
// configured and connected to its handler. Call once, after gtk_init and the
// binding of the message domain; the caller shows the window.
GtkWidget* createControlPanel();
