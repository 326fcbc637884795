// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// Realize: each stores its widget into panelWidgets.
void onSpinXyRealize(GtkWidget* widget, gpointer userData);
// Like the others here, it has the parameters GTK passes to a realize handler: the widget first,
// the user data last. G_CALLBACK casts a function's type away, so a connection made through it
// still compiles after a change of parameters. A widget realized again after an unrealize runs its
// handler again.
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
