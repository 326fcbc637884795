// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/panel.h"

#include <gtk/gtk.h>

// Stores the sensitivity and makes it the step of the angle and length spins.
void applySensitivity(float sensitivity);

// Realize: each stores its widget into panelWidgets.
void onSpinXyRealize(GtkWidget* widget, gpointer userData);
void onSpinYzRealize(GtkWidget* widget, gpointer userData);
void onSpinZxRealize(GtkWidget* widget, gpointer userData);
void onSpinLengthRealize(GtkWidget* widget, gpointer userData);
void onSpinFrameNumberRealize(GtkWidget* widget, gpointer userData);
void onSpinOnionRealize(GtkWidget* widget, gpointer userData);
void onSpinIntervalRealize(GtkWidget* widget, gpointer userData);
void onSpinFreqRealize(GtkWidget* widget, gpointer userData);
void onComboLimbsRealize(GtkWidget* widget, gpointer userData);
void onComboToinRealize(GtkWidget* widget, gpointer userData);
void onCheckAlterRealize(GtkWidget* widget, gpointer userData);
void onCheckEnviromentRealize(GtkWidget* widget, gpointer userData);
void onEntryFileRealize(GtkWidget* widget, gpointer userData);
void onProgressBar1Realize(GtkWidget* widget, gpointer userData);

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

// The current frame and its transition.
void onSpinFrameNumberValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinIntervalValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinFreqValueChanged(GtkSpinButton* spin, gpointer userData);
void onComboToinChanged(GtkComboBox* combo, gpointer userData);
void onButtonCopyClicked(GtkButton* button, gpointer userData);
void onButtonPasteClicked(GtkButton* button, gpointer userData);
void onButtonDeleteClicked(GtkButton* button, gpointer userData);
void onButtonNewClicked(GtkButton* button, gpointer userData);

// Editor settings.
void onSpinOnionValueChanged(GtkSpinButton* spin, gpointer userData);
void onScaleCsValueChanged(GtkRange* scale, gpointer userData);
void onCheckAlterToggled(GtkToggleButton* check, gpointer userData);
void onCheckEnviromentToggled(GtkToggleButton* check, gpointer userData);
void onSpinTextChanged(GtkEditable* editable, gpointer userData);
void onButtonExitClicked(GtkButton* button, gpointer userData);

// Files, by the name in the entry.
void onButtonLoadClicked(GtkButton* button, gpointer userData);
void onButtonSaveClicked(GtkButton* button, gpointer userData);

// PREVIEW: pressed plays from the current frame, released stops.
void onTogglePreviewToggled(GtkToggleButton* toggle, gpointer userData);
