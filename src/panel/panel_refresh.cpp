// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/session_changes.h"
#include "panel/frame_handlers.h"
#include "panel/limb_handlers.h"
#include "panel/panel_access.h"
#include "panel/panel_refresh.h"
#include "panel/panel_units.h"
#include "panel/panel_widgets.h"
#include "panel/placement_row.h"
#include "panel/setting_handlers.h"
#include "panel/strip/frame_strip.h"
#include "panel/translate.h"

// Carries the session's state into the panel's widgets. Spins, checks and combos are written with
// their own handlers blocked, so a refresh cannot come back as an edit. Session changes enter
// through followSessionInPanel, which runs the full refreshPanel unless panelShowsChange is set,
// while playback takes the lighter showPlayedFrame. The widgets come from panelWidgets, where a
// null pointer is skipped.
bool panelShowsChange = false;

namespace {

using SpinHandler = void (*)(GtkSpinButton*, gpointer);
using ToggleHandler = void (*)(GtkToggleButton*, gpointer);

// A value beyond the spin's range shows as the nearest end; the model keeps
// what it holds, since the handler does not run.
void showSpinValue(GtkWidget* spin, SpinHandler handler, double value) {
    if (spin == nullptr) return;
    blockHandler(spin, G_CALLBACK(handler));
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), value);
    unblockHandler(spin, G_CALLBACK(handler));
}

void showCheck(GtkWidget* check, ToggleHandler handler, bool active) {
    if (check == nullptr) return;
    blockHandler(check, G_CALLBACK(handler));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), active);
    unblockHandler(check, G_CALLBACK(handler));
}

void showFrameCount(GtkWidget* label, std::int32_t count) {
    if (label == nullptr) return;
    // TRANSLATORS: the number of frames, after the frame number ("3 of 6").
    // Keep it short: a count that does not fit moves to a line of its own.
    gchar* text = g_strdup_printf(translate("of %d"), int(count));
    // The label copies the text, so the buffer is freed here. Setting it also emits notify::label,
    // on which fitFrameCount's handler fits the font again.
    gtk_label_set_text(GTK_LABEL(label), text);
    g_free(text);
}

}  // namespace

void refreshPanel() {
    EditorState* state = limbEditableState();
    // Without a state nothing is touched, the placement row and the strip included.
    if (state == nullptr) return;
    const FrameSequence& sequence = state->poses();
    const std::int32_t frame = state->currentFrame;
    const Limb& limb = sequence.frameAt(frame).limbs[state->selectedLimb];
    const PanelWidgets& w = panelWidgets;

    showSpinValue(w.spinframenumber, onSpinFrameNumberValueChanged, frame);
    showFrameCount(w.labelframecount, sequence.count());
    // A quarter turn, 1.5708 radians, shows as 900; a length of 0.25 shows as 250 below.
    showSpinValue(w.spinxy, onSpinXyValueChanged, limb.angleXY * kTenthsPerRadian);
    showSpinValue(w.spinyz, onSpinYzValueChanged, limb.angleYZ * kTenthsPerRadian);
    showSpinValue(w.spinzx, onSpinZxValueChanged, limb.angleZX * kTenthsPerRadian);
    showSpinValue(w.spinlength, onSpinLengthValueChanged, limb.length * kThousandthsPerUnit);
    showSpinValue(w.spinonion, onSpinOnionValueChanged, state->onionOpacity * kPercentPerOpacity);
    showSpinValue(w.spininterval, onSpinIntervalValueChanged, sequence.interval(frame));
    showSpinValue(w.spinfreq, onSpinFreqValueChanged, sequence.frequency(frame));
    showCheck(w.checkalter, onCheckAlterToggled, state->alterChildren != 0);
    showCheck(w.checkenviroment, onCheckEnviromentToggled, state->showEnvironment != 0);
    showSelectedLimb(w.combolimbs, state->selectedLimb);
    showEasing(w.combotoin, sequence.easing(frame));
    refreshPlacementRow();
    refreshFrameStrip();
}

void followSessionInPanel(unsigned changes) {
    // The flag is up only while fromShownValue's command runs, so just the notices sent during
    // that call are dropped.
    if (panelShowsChange) return;
    if ((changes & (kFramesChanged | kCurrentFrameChanged | kSelectedLimbChanged | kSelectedFigureChanged)) != 0) {
        refreshPanel();
    }
}

void showPlayedFrame(std::int32_t frame) {
    // Comes before the early return, so the strip is refreshed even when the spin is null or shows
    // this frame already.
    refreshFrameStrip();
    GtkWidget* spin = panelWidgets.spinframenumber;
    if (spin == nullptr || gtk_spin_button_get_value(GTK_SPIN_BUTTON(spin)) == frame) return;
    showSpinValue(spin, onSpinFrameNumberValueChanged, frame);
}

void setProgress(float fraction) {
    if (panelWidgets.progressbar1 == nullptr) return;
    double shown = fraction;
    // NaN fails every comparison, so testing shown < 0.0 would let it through; the negated test
    // catches it.
    if (!(shown >= 0.0)) shown = 0.0;   // NaN too
    if (shown > 1.0) shown = 1.0;
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(panelWidgets.progressbar1), shown);
}

void applySensitivity(float sensitivity) {
    if (session.state.scene != nullptr) session.state.sensitivity = sensitivity;
    // A sensitivity of 2 gives a step of 10: one degree on an angle spin, 0.01 unit on a length or
    // position spin.
    const double step = sensitivity * kStepPerSensitivity;
    for (GtkWidget* spin : {panelWidgets.spinxy, panelWidgets.spinyz, panelWidgets.spinzx, panelWidgets.spinlength,
                            panelWidgets.spinpositionx, panelWidgets.spinpositiony, panelWidgets.spinpositionz,
                            panelWidgets.spinfacing}) {
        // A spin not yet realized is passed over and keeps its step until the next call. The page
        // increment becomes 0, so the page keys no longer move the value.
        if (spin != nullptr) gtk_spin_button_set_increments(GTK_SPIN_BUTTON(spin), step, 0.0);
    }
}
