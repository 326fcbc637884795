// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The current frame and its transition.
void onSpinFrameNumberValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinIntervalValueChanged(GtkSpinButton* spin, gpointer userData);
void onSpinFreqValueChanged(GtkSpinButton* spin, gpointer userData);
void onComboToinChanged(GtkComboBox* combo, gpointer userData);
void onButtonCopyClicked(GtkButton* button, gpointer userData);
void onButtonPasteClicked(GtkButton* button, gpointer userData);
void onButtonDeleteClicked(GtkButton* button, gpointer userData);
void onButtonNewClicked(GtkButton* button, gpointer userData);

// Delete Frame from the button, the Edit menu and the strip: refused with
// every frame selected, which the message line says.
void deleteFramesShowingReason();
