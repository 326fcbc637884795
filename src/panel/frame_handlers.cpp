// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/document_change.h"
#include "panel/panel_access.h"
#include "panel/panel_handlers.h"

namespace {

std::int32_t truncatedValue(GtkSpinButton* spin) {
    return static_cast<std::int32_t>(gtk_spin_button_get_value(spin));
}

}  // namespace

// Past the last frame gives frame 0, below frame 0 the last frame.
void onSpinFrameNumberValueChanged(GtkSpinButton* spin, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    const std::int32_t chosen = truncatedValue(spin);
    const std::int32_t count = state->sequence->count();
    if (chosen > count - 1) {
        state->currentFrame = 0;
    } else if (chosen < 0) {
        state->currentFrame = count - 1;
    } else {
        state->currentFrame = chosen;
    }
    refreshPanel();
}

void onSpinIntervalValueChanged(GtkSpinButton* spin, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    const std::int32_t frame = state->currentFrame;
    recordDocumentChange({kChangeInterval, frame, 1, true},
                         [&] { state->sequence->setInterval(frame, truncatedValue(spin)); });
}

void onSpinFreqValueChanged(GtkSpinButton* spin, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    const std::int32_t frame = state->currentFrame;
    recordDocumentChange({kChangeFrequency, frame, 1, true},
                         [&] { state->sequence->setFrequency(frame, truncatedValue(spin)); });
}

// Without an active item (text typed into the entry) the easing stays as it
// was, also one the combo does not list, and the combo shows it again.
void onComboToinChanged(GtkComboBox* combo, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    const int active = gtk_combo_box_get_active(combo);
    if (active < LINEAR || active > SINUS) {
        showEasing(GTK_WIDGET(combo), state->sequence->easing(state->currentFrame));
        return;
    }
    const std::int32_t frame = state->currentFrame;
    recordDocumentChange({kChangeEasing, frame, 1},
                         [&] { state->sequence->setEasing(frame, static_cast<std::uint8_t>(active)); });
}

void onButtonCopyClicked(GtkButton*, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    state->clipboard = state->sequence->frameAt(state->currentFrame);
}

// The frame keeps the rig's parents and children: before the first Copy the
// clipboard holds an all-zero frame, whose lists are empty.
void onButtonPasteClicked(GtkButton*, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    FrameSequence& sequence = *state->sequence;
    const Frame& current = sequence.frameAt(state->currentFrame);
    Frame pasted = state->clipboard;
    for (int i = 0; i < kLimbCount; ++i) {
        pasted.limbs[i].parent = current.limbs[i].parent;
        pasted.limbs[i].children = current.limbs[i].children;
    }
    recordDocumentChange({kPasteFrame, state->currentFrame, 1}, [&] { sequence.assignAt(state->currentFrame, pasted); });
    refreshPanel();
}

// The only frame is never removed. Deleting the last frame moves to the new
// last one.
void onButtonDeleteClicked(GtkButton*, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    FrameSequence& sequence = *state->sequence;
    if (sequence.count() > 1) {
        recordDocumentChange({kDeleteFrame, state->currentFrame, 1}, [&] {
            sequence.eraseAt(state->currentFrame);
            if (state->currentFrame > sequence.count() - 1) state->currentFrame = sequence.count() - 1;
        });
    }
    refreshPanel();
}

// A copy of the last frame, not of the current one, with 500 ms.
void onButtonNewClicked(GtkButton*, gpointer) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    FrameSequence& sequence = *state->sequence;
    recordDocumentChange({kNewFrame, sequence.count(), 0}, [&] {
        sequence.appendCopyOfLast();
        state->currentFrame = sequence.count() - 1;
        sequence.setInterval(state->currentFrame, 500);
    });
    refreshPanel();
}
