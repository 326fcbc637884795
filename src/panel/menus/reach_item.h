// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// Edit > Reach With Hands and Feet: a check item, off like the editor's flag
// it sets (reachByDefault): on, a plain drag of a hand or foot reaches.
void addReachItem(GtkWidget* editMenu);
