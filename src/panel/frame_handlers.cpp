// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/command_status.h"
#include "editing/frame_commands.h"
#include "panel/frame_handlers.h"
#include "panel/message_line.h"
#include "panel/panel_access.h"
#include "panel/panel_refresh.h"
#include "reasons/reason.h"

namespace {

std::int32_t truncatedValue(GtkSpinButton* spin) {
    return static_cast<std::int32_t>(gtk_spin_button_get_value(spin));
}

}  // namespace

// Past the last frame gives frame 0, below frame 0 the last frame. The spin
// shows the frame it leads to also when that is the current one already.
void onSpinFrameNumberValueChanged(GtkSpinButton* spin, gpointer) {
    const EditorState* state = editableState();
    if (state == nullptr || goToWrappedFrame(truncatedValue(spin)) != 0) return;
    if (gtk_spin_button_get_value(spin) != state->currentFrame) refreshPanel();
}

void onSpinIntervalValueChanged(GtkSpinButton* spin, gpointer) {
    fromShownValue([&] { return setFrameInterval(truncatedValue(spin)); });
}

void onSpinFreqValueChanged(GtkSpinButton* spin, gpointer) {
    fromShownValue([&] { return setFrameFrequency(truncatedValue(spin)); });
}

// Without an active item (text typed into the entry) the easing stays as it
// was, also one the combo does not list, and the combo shows it again.
void onComboToinChanged(GtkComboBox* combo, gpointer) {
    const int active = gtk_combo_box_get_active(combo);
    if (fromShownValue([&] { return setFrameEasing(active); }) != kOutOfRange) return;
    const EditorState* state = editableState();
    showEasing(GTK_WIDGET(combo), state->scene->easing(state->currentFrame));
}

void onButtonCopyClicked(GtkButton*, gpointer) { copyFrame(); }
void onButtonPasteClicked(GtkButton*, gpointer) { pasteFrame(); }
void onButtonDeleteClicked(GtkButton*, gpointer) { deleteFramesShowingReason(); }
void onButtonNewClicked(GtkButton*, gpointer) { newFrame(); }

// The only frame stays, and the panel shows the model all the same.
void deleteFramesShowingReason() {
    Outcome why;
    if (deleteFrame(&why) != kCommandRefused) return;
    refreshPanel();
    showFailure(describe(why));
}
