// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/document_change.h"
#include "panel/panel_access.h"
#include "panel/panel_handlers.h"
#include "panel/panel_units.h"

namespace {

enum LimbValue { kAngleXY, kAngleYZ, kAngleZX, kLength };

constexpr DocumentAction kActionOf[] = {kChangeXyAngle, kChangeYzAngle, kChangeZxAngle, kChangeLength};

// Moves one value of the selected limb of the current frame to `target`
// through adjustLimb, which carries angle changes to the descendants when
// alterChildren is set.
void setSelectedLimbValue(LimbValue which, double target) {
    EditorState* state = limbEditableState();
    if (state == nullptr) return;
    FrameSequence& sequence = *state->sequence;
    const std::int32_t frame = state->currentFrame;
    const std::int32_t limbId = state->selectedLimb;
    const Limb& limb = sequence.frameAt(frame).limbs[limbId];
    const float held[] = {limb.angleXY, limb.angleYZ, limb.angleZX, limb.length};
    float deltas[4] = {};
    deltas[which] = static_cast<float>(target - double(held[which]));
    recordDocumentChange({kActionOf[which], frame, 1, true}, [&] {
        sequence.adjustLimb(frame, limbId, deltas[kAngleXY], deltas[kAngleYZ], deltas[kAngleZX], deltas[kLength],
                            state->alterChildren);
    });
}

double angleOf(GtkSpinButton* spin) { return gtk_spin_button_get_value(spin) * double(kRadiansPerTenth); }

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
// selection stays where it was and the combo shows it again.
void onComboLimbsChanged(GtkComboBox* combo, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    const int active = gtk_combo_box_get_active(combo);
    if (active < 0 || active > FEETL - TORSO) {
        showSelectedLimb(GTK_WIDGET(combo), state->selectedLimb);
        return;
    }
    state->selectedLimb = active + TORSO;
    refreshPanel();
}
