// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The row under the fixed area: the selected figure's name and where it
// stands in the current frame, as spins captioned POSITION X, POSITION Y,
// POSITION Z (thousandths of a unit, as LIMB LENGTH) and FACING (tenths of a
// degree, as the angles), typed and stepped as those are.

// Builds the row, kPlacementRowHeight high, attached to `window` as
// "placementrow" and its widgets under their names ("labelfigurename",
// "spinpositionx", "spinpositiony", "spinpositionz", "spinfacing"),
// connected to their handlers.
GtkWidget* createPlacementRow(GtkWidget* window);

// Writes the selected figure's name and current placement into the row with
// the value handlers blocked. Nothing before the widgets are realized.
void refreshPlacementRow();
