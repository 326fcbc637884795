// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// View > See-Through Head, a check item off like the editor's flag it sets
// (seeThroughHead), and View > Onion Frames ▸ 1 to 5, radio items setting
// onionFrames, 1 chosen at start. Their widgets are named
// "see-through-head" and "onion-frames-1" to "onion-frames-5".
void addSeeingItems(GtkWidget* viewMenu);
