// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The selected limb: angles in tenths of a degree, length in thousandths.
void onSpinXyValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinYzValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinZxValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinLengthValueChanged(GtkSpinButton* spin, gpointer userData);
void onComboLimbsChanged(GtkComboBox* combo, gpointer userData);
// "input" of those four spins: text the user left as the refresh wrote it
// keeps the value behind it, which may lie between two shown numbers.
gint onSpinLimbInput(GtkSpinButton* spin, gdouble* value, gpointer userData);
// Focus-in and button release of the spins that edit the document: a run of
// changes there is one undo step, and it ends.
gboolean onSpinEditEnded(GtkWidget* spin, GdkEvent* event, gpointer userData);
