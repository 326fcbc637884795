#pragma once

#include <gtk/gtk.h>

// Builds the hidden control panel window "window1" with every widget placed,
// configured and connected to its handler. Call once, after gtk_init and the
// binding of the message domain; the caller shows the window.
GtkWidget* createControlPanel();
