// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// View > Motion Path ("motion-path") and View > Next Frame ("next-frame"):
// check items, off like the editor's flags they set (showMotionPath,
// showNextFrame).
void addMotionViewItems(GtkWidget* viewMenu);
