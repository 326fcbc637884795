#include "panel/panel_access.h"
#include "panel/panel_handlers.h"
#include "panel/panel_units.h"

namespace {

enum LimbValue { kAngleXY, kAngleYZ, kAngleZX, kLength };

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
    sequence.adjustLimb(frame, limbId, deltas[kAngleXY], deltas[kAngleYZ], deltas[kAngleZX], deltas[kLength],
                        state->alterChildren);
}

double angleOf(GtkSpinButton* spin) { return gtk_spin_button_get_value(spin) * double(kRadiansPerTenth); }

}  // namespace

void onSpinXyValueChanged(GtkSpinButton* spin, gpointer) { setSelectedLimbValue(kAngleXY, angleOf(spin)); }
void onSpinYzValueChanged(GtkSpinButton* spin, gpointer) { setSelectedLimbValue(kAngleYZ, angleOf(spin)); }
void onSpinZxValueChanged(GtkSpinButton* spin, gpointer) { setSelectedLimbValue(kAngleZX, angleOf(spin)); }

void onSpinLengthValueChanged(GtkSpinButton* spin, gpointer) {
    setSelectedLimbValue(kLength, gtk_spin_button_get_value(spin) * kUnitsPerThousandth);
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
