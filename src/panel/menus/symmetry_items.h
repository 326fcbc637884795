// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// Edit > Symmetric Posing: a check item, off like the editor's flag it sets
// (symmetricPosing): on, every edit of a left or right limb mirrors onto its
// partner.
void addSymmetricPosingItem(GtkWidget* editMenu);

// Edit > Shortest Turns on the selected frames; when kept frames around
// them leave some turn long, the message line says how many.
void runShortestTurns();
