// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// View > Motion Path and View > Next Frame: check items, off like the
// editor's flags they set (showMotionPath, showNextFrame).
void addMotionViewItems(GtkWidget* viewMenu);
