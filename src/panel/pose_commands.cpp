// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/pose_commands.h"

#include "panel/document_change.h"
#include "panel/panel.h"
#include "panel/panel_access.h"
#include "pose/pose_reset.h"

namespace {

// The current frame changed by `edit` on a copy and put back whole, so the
// document's transition preparation knows the frame has changed.
template <typename Edit>
void changeCurrentFrame(EditorState* state, DocumentAction action, Edit&& edit) {
    // Callers pass their state lookup straight in, so its null is caught here.
    if (state == nullptr) return;
    FrameSequence& sequence = *state->sequence;
    const std::int32_t current = state->currentFrame;
    recordDocumentChange({action, current, 1}, [&] {
        Frame frame = sequence.frameAt(current);
        edit(frame);
        sequence.assignAt(current, frame);
    });
    // Comes after the edited frame is back in the sequence, since the panel is filled from there.
    refreshPanel();
}

}  // namespace

void mirrorCurrentPose() { changeCurrentFrame(editableState(), kMirrorPose, [](Frame& f) { mirrorPose(f); }); }

void copyCurrentSide(BodySide from) {
    // `from` is the source: BodySide::Right overwrites the left side.
    const DocumentAction action = from == BodySide::Right ? kCopyRightToLeft : kCopyLeftToRight;
    changeCurrentFrame(editableState(), action, [from](Frame& f) { copySide(f, from); });
}

void resetSelectedLimb() {
    EditorState* state = limbEditableState();
    // Tested before the state is read below; the test in changeCurrentFrame would come too late
    // for that.
    if (state == nullptr) return;
    const std::int32_t limb = state->selectedLimb;
    const std::int32_t alterChildren = state->alterChildren;
    // Limb and flag are captured by value, as they stood before the change began.
    changeCurrentFrame(state, kResetLimb, [=](Frame& f) { resetLimb(f, limb, alterChildren); });
}

void resetCurrentFrame() { changeCurrentFrame(editableState(), kResetFrame, [](Frame& f) { resetPose(f); }); }
