// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The placement row's spins: position in thousandths of a unit, facing in
// tenths of a degree, into the selected figure's current placement.
void onSpinPositionXValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinPositionYValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinPositionZValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinFacingValueChanged(GtkSpinButton* spin, gpointer userData);

// Realize: each stores its widget into panelWidgets; FACING wraps round as
// the angle spins do.
void onSpinPositionXRealize(GtkWidget* widget, gpointer userData);
void onSpinPositionYRealize(GtkWidget* widget, gpointer userData);
void onSpinPositionZRealize(GtkWidget* widget, gpointer userData);
void onSpinFacingRealize(GtkWidget* widget, gpointer userData);
