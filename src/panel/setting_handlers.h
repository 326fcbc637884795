// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// Editor settings.
void onSpinOnionValueChanged(GtkSpinButton* spin, gpointer userData);
// GtkRange and GtkSpinButton each have a value-changed signal of their own, so this handler's
// first parameter differs from the onion spin's.
void onScaleCsValueChanged(GtkRange* scale, gpointer userData);
void onCheckAlterToggled(GtkToggleButton* check, gpointer userData);
void onCheckEnviromentToggled(GtkToggleButton* check, gpointer userData);
void onSpinTextChanged(GtkEditable* editable, gpointer userData);
void onButtonExitClicked(GtkButton* button, gpointer userData);
