// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/document_change.h"
#include "editing/limb_commands.h"
#include "panel/limb_handlers.h"
#include "panel/panel_access.h"
#include "panel/panel_refresh.h"
#include "panel/panel_units.h"

namespace {

double angleOf(GtkSpinButton* spin) { return gtk_spin_button_get_value(spin) * double(kRadiansPerTenth); }

void setSelectedLimbValue(LimbValue which, double target) {
    fromShownValue([&] { return adjustSelectedLimb(which, target); });
}

}  // namespace

void onSpinXyValueChanged(GtkSpinButton* spin, gpointer) { setSelectedLimbValue(kAngleXY, angleOf(spin)); }
void onSpinYzValueChanged(GtkSpinButton* spin, gpointer) { setSelectedLimbValue(kAngleYZ, angleOf(spin)); }
void onSpinZxValueChanged(GtkSpinButton* spin, gpointer) { setSelectedLimbValue(kAngleZX, angleOf(spin)); }

void onSpinLengthValueChanged(GtkSpinButton* spin, gpointer) {
    setSelectedLimbValue(kLength, gtk_spin_button_get_value(spin) * kUnitsPerThousandth);
}

// Leaving a spin or pressing Return in it reads its text back; without this
// an untouched "286" would turn a stored 286.48 tenths into 286, and with
// alterChildren set carry the rounding to the descendants.
gint onSpinLimbInput(GtkSpinButton* spin, gdouble* value, gpointer) {
    const double held = gtk_spin_button_get_value(spin);
    gchar* shown = g_strdup_printf("%0.*f", int(gtk_spin_button_get_digits(spin)), held);
    const bool untouched = g_strcmp0(shown, gtk_entry_get_text(GTK_ENTRY(spin))) == 0;
    g_free(shown);
    if (!untouched) return FALSE;   // GTK parses what the user typed
    *value = held;
    return TRUE;
}

// Typing into the combo's entry leaves it without an active item; the
// selection stays where it was and the combo shows it again. Choosing the
// limb already selected shows it afresh too.
void onComboLimbsChanged(GtkComboBox* combo, gpointer) {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    const std::int32_t selected = state->selectedLimb;
    const int chosen = gtk_combo_box_get_active(combo) + TORSO;
    if (chooseLimb(chosen) != 0) {
        showSelectedLimb(GTK_WIDGET(combo), state->selectedLimb);
    } else if (chosen == selected) {
        refreshPanel();
    }
}

gboolean onSpinEditEnded(GtkWidget*, GdkEvent*, gpointer) {
    closeUndoStep();
    return FALSE;
}
