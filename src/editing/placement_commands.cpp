// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/placement_commands.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"

#include <cmath>

namespace {

// Commands that set or drag the selected figure's placement in the current frame. Each one gets
// the editable state, refuses bad input, changes a copy of the placement and hands that to place,
// which stores it inside recordDocumentChange. The scene is therefore written in one spot only,
// and a refused command leaves it as it was. This table is indexed by PlacementValue, so its order
// must follow that enum.
constexpr DocumentAction kActionOf[] = {kChangePositionX, kChangePositionY, kChangePositionZ, kChangeFacing};

// The array must keep the order of PlacementValue too. The index is unchecked here;
// adjustSelectedPlacement checks it first.
float* fieldOf(Placement& placement, PlacementValue which) {
    float* const fields[] = {&placement.x, &placement.y, &placement.z, &placement.facing};
    return fields[which];
}

// The selected figure's placement in the current frame becomes `placed`, as
// one change of `action` that merges with the run before it.
void place(EditorState& state, DocumentAction action, const Placement& placed) {
    const std::int32_t frame = state.currentFrame;
    recordDocumentChange({action, frame, 1, true},
                         [&] { state.scene->setPlacement(state.selectedFigure, frame, placed); });
}

}  // namespace

int adjustSelectedPlacement(PlacementValue which, double target) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (which < kPositionX || which > kFacing || !std::isfinite(target)) return kOutOfRange;
    Placement placed = state->scene->placementAt(state->selectedFigure, state->currentFrame);
    float& value = *fieldOf(placed, which);
    // From 1.5 to a target of 2.0 the difference is 0.5, which is added to the stored float.
    value += static_cast<float>(target - double(value));
    place(*state, kActionOf[which], placed);
    return kCommandDone;
}

int dragMoveFigure(float dx, float dy, float dz) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz)) return kOutOfRange;
    // A drag that stands still counts as done and never reaches place.
    if (dx == 0.0f && dy == 0.0f && dz == 0.0f) return kCommandDone;
    Placement placed = state->scene->placementAt(state->selectedFigure, state->currentFrame);
    placed.x += dx;
    placed.y += dy;
    placed.z += dz;
    // All three axes go in under one action, so a diagonal drag is not split by axis.
    place(*state, kMoveFigure, placed);
    return kCommandDone;
}

int dragTurnFigure(float dFacing) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (!std::isfinite(dFacing)) return kOutOfRange;
    if (dFacing == 0.0f) return kCommandDone;
    Placement placed = state->scene->placementAt(state->selectedFigure, state->currentFrame);
    placed.facing += dFacing;
    place(*state, kTurnFigure, placed);
    return kCommandDone;
}
