// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/placement_handlers.h"

#include "editing/placement_commands.h"
#include "panel/panel_access.h"
#include "panel/panel_units.h"
#include "panel/panel_widgets.h"

namespace {

// Turns a change of a placement spin into a change of the selected figure's placement, converting
// the shown number to model units first. The edit runs inside fromShownValue, so
// followSessionInPanel does not write the result back into the spin being turned. The realize
// handlers store the spins for the refresh and applySensitivity.
void setSelectedPlacementValue(PlacementValue which, double target) {
    fromShownValue([&] { return adjustSelectedPlacement(which, target); });
}

double unitsOf(GtkSpinButton* spin) { return gtk_spin_button_get_value(spin) * kUnitsPerThousandth; }

}  // namespace

void onSpinPositionXValueChanged(GtkSpinButton* spin, gpointer) { setSelectedPlacementValue(kPositionX, unitsOf(spin)); }
void onSpinPositionYValueChanged(GtkSpinButton* spin, gpointer) { setSelectedPlacementValue(kPositionY, unitsOf(spin)); }
void onSpinPositionZValueChanged(GtkSpinButton* spin, gpointer) { setSelectedPlacementValue(kPositionZ, unitsOf(spin)); }

// Tenths of a degree become radians: 900 gives about 1.5708, a quarter turn.
void onSpinFacingValueChanged(GtkSpinButton* spin, gpointer) {
    setSelectedPlacementValue(kFacing, gtk_spin_button_get_value(spin) * double(kRadiansPerTenth));
}

void onSpinPositionXRealize(GtkWidget* widget, gpointer) { panelWidgets.spinpositionx = widget; }
void onSpinPositionYRealize(GtkWidget* widget, gpointer) { panelWidgets.spinpositiony = widget; }
void onSpinPositionZRealize(GtkWidget* widget, gpointer) { panelWidgets.spinpositionz = widget; }

void onSpinFacingRealize(GtkWidget* widget, gpointer) {
    panelWidgets.spinfacing = widget;
    gtk_spin_button_set_wrap(GTK_SPIN_BUTTON(widget), TRUE);
}
