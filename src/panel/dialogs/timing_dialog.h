// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// Edit > Timing…: asks how long the selected frames last together and scales
// their intervals to that sum (setSelectionDuration). A sum that cannot be
// kept is refused with its reason in the dialog, which stays open. Returns
// the dialog, shown and modal; it closes itself. Its spin and its reason's
// label are the dialog's data "total" and "reason".
GtkWidget* showTimingDialog(GtkWindow* parent);
