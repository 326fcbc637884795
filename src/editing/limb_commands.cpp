// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/limb_commands.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/session_changes.h"
#include "pose/reach_chain.h"
#include "pose/symmetry.h"

#include <initializer_list>

namespace {

// Turns edits of the selected limb in the current frame into recorded changes, and moves the
// choice of figure and limb. An edit first checks that a limb can be edited and that the request
// fits, and the drags return early when nothing would turn or stretch. Inside one record it then
// calls adjustLimb and after it mirrorEditedLimbs, which reads the adjusted pose. kActionOf is
// indexed by LimbValue, so its entries must keep the order of that enum, as must `held` in
// adjustSelectedLimb.
constexpr DocumentAction kActionOf[] = {kChangeXyAngle, kChangeYzAngle, kChangeZxAngle, kChangeLength};

// The selected limb of the current frame, when it is `limb`.
EditorState* draggedLimbState(std::int32_t limb) {
    EditorState* state = limbEditableState();
    if (state == nullptr) return nullptr;
    return state->selectedLimb == limb ? state : nullptr;
}

// Works on the caller's pose in place. Each descent goes to a child with a higher number that is
// still below kLimbCount, so the recursion must end.
void mirrorSubtree(Frame& pose, std::int32_t limb, bool descendants) {
    mirrorOntoPartner(pose, limb);
    if (!descendants) return;
    const ChildList& children = pose.limbs[limb].children;
    for (int i = 0; i < children.size(); ++i) {
        // As adjustLimb walks them: ORIGIN lists itself.
        if (children[i] > limb && children[i] < kLimbCount) mirrorSubtree(pose, children[i], true);
    }
}

// With Symmetric Posing, the partners of the edited limbs of the current
// frame take their mirrored pose, inside the edit's record so that both
// sides are one undo step; with `descendants`, the limbs the edit carried
// over to as well. An edit of a limb on the middle changes no other.
void mirrorEditedLimbs(EditorState& state, std::initializer_list<std::int32_t> limbs, bool descendants) {
    if (state.symmetricPosing == 0) return;
    Scene& scene = *state.scene;
    // A copy holding the edit just made. All partners are mirrored in it and it is assigned back
    // once, so this has to run after adjustLimb.
    Frame pose = scene.frameAt(state.selectedFigure, state.currentFrame);
    bool mirrored = false;
    for (const std::int32_t limb : limbs) {
        // A limb that is its own partner lies on the middle. It is skipped with its whole subtree,
        // even when `descendants` is set.
        if (mirrorPartner(limb) == limb) continue;
        mirrorSubtree(pose, limb, descendants);
        mirrored = true;
    }
    if (mirrored) scene.assignPose(state.selectedFigure, state.currentFrame, pose);
}

}  // namespace

int chooseFigureLimb(std::int32_t figure, std::int32_t limb) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (figure < 0 || figure >= state->scene->figureCount() || limb < TORSO || limb > FEETL) return kOutOfRange;
    unsigned changes = 0;
    if (figure != state->selectedFigure) {
        // A spin held on the other figure is a step of its own.
        closeUndoStep();
        state->selectedFigure = figure;
        changes |= kSelectedFigureChanged;
    }
    if (limb != state->selectedLimb) {
        state->selectedLimb = limb;
        changes |= kSelectedLimbChanged;
    }
    // One notice carries both changes, and choosing what is already chosen sends none.
    if (changes != 0) noteSessionChanges(changes);
    return kCommandDone;
}

int chooseLimb(std::int32_t limb) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (limb < TORSO || limb > FEETL) return kOutOfRange;
    if (limb == state->selectedLimb) return kCommandDone;
    state->selectedLimb = limb;
    noteSessionChanges(kSelectedLimbChanged);
    return kCommandDone;
}

int adjustSelectedLimb(LimbValue which, double target) {
    EditorState* state = limbEditableState();
    if (state == nullptr) return kNothingEditable;
    if (which < kAngleXY || which > kLength) return kOutOfRange;
    Scene& scene = *state->scene;
    const std::int32_t figure = state->selectedFigure;
    const std::int32_t frame = state->currentFrame;
    const std::int32_t limbId = state->selectedLimb;
    const Limb& limb = scene.frameAt(figure, frame).limbs[limbId];
    const float held[] = {limb.angleXY, limb.angleYZ, limb.angleZX, limb.length};
    float deltas[4] = {};
    // `target` is the value wanted while adjustLimb takes differences: an angle held at 30 with a
    // target of 45 gives 15, and the other three stay 0.
    deltas[which] = static_cast<float>(target - double(held[which]));
    recordDocumentChange({kActionOf[which], frame, 1, true}, [&] {
        scene.adjustLimb(figure, frame, limbId, deltas[kAngleXY], deltas[kAngleYZ], deltas[kAngleZX], deltas[kLength],
                            state->alterChildren);
        // A change of length is mirrored on the limb alone; a change of angle takes the children
        // along when alterChildren is set.
        mirrorEditedLimbs(*state, {limbId}, which != kLength && state->alterChildren != 0);
    });
    return kCommandDone;
}

int dragTurnLimb(std::int32_t limb, float dXY, float dZX) {
    // draggedLimbState returns null both when no limb is editable and when another limb is
    // selected, so the first case is asked for separately to get its own status.
    if (limbEditableState() == nullptr) return kNothingEditable;
    EditorState* state = draggedLimbState(limb);
    if (state == nullptr) return kOutOfRange;
    // A drag that has not moved would otherwise record a change that alters nothing.
    if (dXY == 0.0f && dZX == 0.0f) return kCommandDone;
    const std::int32_t current = state->currentFrame;
    recordDocumentChange({kTurnLimb, current, 1, true}, [&] {
        state->scene->adjustLimb(state->selectedFigure, current, limb, dXY, 0.0f, dZX, 0.0f, state->alterChildren);
        mirrorEditedLimbs(*state, {limb}, state->alterChildren != 0);
    });
    return kCommandDone;
}

int dragStretchLimb(std::int32_t limb, float stretch) {
    if (limbEditableState() == nullptr) return kNothingEditable;
    EditorState* state = draggedLimbState(limb);
    if (state == nullptr) return kOutOfRange;
    if (stretch == 0.0f) return kCommandDone;
    const std::int32_t current = state->currentFrame;
    recordDocumentChange({kChangeLength, current, 1, true}, [&] {
        // The closing 0 stands where a turn passes alterChildren, so a stretch ignores that
        // setting; the false below keeps the mirrored side to the same single limb.
        state->scene->adjustLimb(state->selectedFigure, current, limb, 0.0f, 0.0f, 0.0f, stretch, 0);
        mirrorEditedLimbs(*state, {limb}, false);
    });
    return kCommandDone;
}

int reachLimbEnd(std::int32_t end, const float upperTurn[3], const float lowerTurn[3]) {
    if (limbEditableState() == nullptr) return kNothingEditable;
    EditorState* state = draggedLimbState(end);
    std::int32_t upper, lower;
    // `upper` and `lower` have no value until reachChainOf succeeds, so they may be used only past
    // this test. With a null state the chain is not looked up at all.
    if (state == nullptr || !reachChainOf(end, &upper, &lower)) return kOutOfRange;
    bool turns = false;
    // One nonzero value among the six is enough to go on.
    for (int i = 0; i < 3; ++i) turns = turns || upperTurn[i] != 0.0f || lowerTurn[i] != 0.0f;
    if (!turns) return kCommandDone;
    const std::int32_t current = state->currentFrame;
    recordDocumentChange({kReachLimb, current, 1, true}, [&] {
        // Both limbs are adjusted with 0 for their children, so each array has to hold the full
        // turn of its own limb.
        state->scene->adjustLimb(state->selectedFigure, current, upper, upperTurn[0], upperTurn[1], upperTurn[2], 0.0f, 0);
        state->scene->adjustLimb(state->selectedFigure, current, lower, lowerTurn[0], lowerTurn[1], lowerTurn[2], 0.0f, 0);
        // Both limbs are named because without descendants mirroring the upper one would not reach
        // the lower one's partner.
        mirrorEditedLimbs(*state, {upper, lower}, false);
    });
    return kCommandDone;
}
