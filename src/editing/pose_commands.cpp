// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/pose_commands.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "pose/pose_apply.h"
#include "pose/pose_reset.h"

namespace {

// The selected figure's pose in the current frame changed by `edit` on a
// copy and put back whole, so the document's transition preparation knows
// the frame has changed.
template <typename Edit>
int changeCurrentFrame(EditorState* state, DocumentAction action, Edit&& edit) {
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const std::int32_t figure = state->selectedFigure;
    const std::int32_t current = state->currentFrame;
    recordDocumentChange({action, current, 1}, [&] {
        Frame frame = scene.frameAt(figure, current);
        edit(frame);
        scene.assignPose(figure, current, frame);
    });
    return kCommandDone;
}

}  // namespace

int mirrorCurrentPose() { return changeCurrentFrame(editableState(), kMirrorPose, [](Frame& f) { mirrorPose(f); }); }

int copyCurrentSide(BodySide from) {
    const DocumentAction action = from == BodySide::Right ? kCopyRightToLeft : kCopyLeftToRight;
    return changeCurrentFrame(editableState(), action, [from](Frame& f) { copySide(f, from); });
}

int resetSelectedLimb() {
    EditorState* state = limbEditableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t limb = state->selectedLimb;
    const std::int32_t alterChildren = state->alterChildren;
    return changeCurrentFrame(state, kResetLimb, [=](Frame& f) { resetLimb(f, limb, alterChildren); });
}

int resetCurrentFrame() {
    return changeCurrentFrame(editableState(), kResetFrame, [](Frame& f) { resetPose(f); });
}

int applyPose(const Frame& pose, bool mirrored) {
    return changeCurrentFrame(editableState(), kApplyPose, [&](Frame& f) { takePose(f, pose, mirrored); });
}

int applyPoseToLimb(const Frame& pose, std::int32_t limb, bool mirrored) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (limb < TORSO || limb >= kLimbCount) return kOutOfRange;
    // With Symmetric Posing the other arm or leg follows, as it follows any
    // edit of a limb on one side; below the torso or the waist lie both sides,
    // which the pose gives their own angles.
    const bool symmetric = state->symmetricPosing != 0 && mirrorPartner(limb) != limb;
    return changeCurrentFrame(state, kApplyPoseToLimb, [&](Frame& f) {
        takeLimbPose(f, pose, limb, mirrored);
        if (!symmetric) return;
        for (int k = TORSO; k < kLimbCount; ++k) {
            if (isInSubtree(k, limb)) mirrorOntoPartner(f, k);
        }
    });
}
