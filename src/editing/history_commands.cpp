// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/history_commands.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/frames_touched.h"
#include "editing/recovery_copy.h"
#include "editing/session_changes.h"

namespace {

// A step's cursor may name a frame or figure that a later change took away.
void restoreCursor(EditorState& state, const HistoryCursor& cursor) {
    const std::int32_t last = state.scene->count() - 1;
    const std::int32_t lastFigure = state.scene->figureCount() - 1;
    state.selectedFigure = cursor.figure < 0 ? 0 : cursor.figure > lastFigure ? lastFigure : cursor.figure;
    state.currentFrame = cursor.frame < 0 ? 0 : cursor.frame > last ? last : cursor.frame;
    if (cursor.limb >= TORSO && cursor.limb <= FEETL) state.selectedLimb = cursor.limb;
}

using HistoryMove = int (EditHistory::*)(Scene&, HistoryCursor*);

int moveInHistory(HistoryMove move, bool back) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    secureDocumentForRecovery();
    HistoryCursor cursor;
    const std::int32_t countBefore = state->scene->count();
    if ((session.history.*move)(*state->scene, &cursor) != 0) return kCommandRefused;
    // The step just swapped: the document now holds its `held` frames.
    const HistoryStep& step = back ? session.history.redoStep() : session.history.undoStep();
    noteFramesTouched(step.first, step.held - (state->scene->count() - countBefore), step.held);
    const std::int32_t frame = state->currentFrame;
    const std::int32_t limb = state->selectedLimb;
    const std::int32_t figure = state->selectedFigure;
    restoreCursor(*state, cursor);
    // The selection stays where the step left the current frame and every
    // selected frame in place; otherwise the current frame stands alone.
    state->frameSelection = state->selection();
    unsigned changes = kFramesChanged | kHistoryChanged;
    if (state->currentFrame != frame) changes |= kCurrentFrameChanged;
    if (state->selectedLimb != limb) changes |= kSelectedLimbChanged;
    if (state->selectedFigure != figure) changes |= kSelectedFigureChanged;
    noteSessionChanges(changes);
    return kCommandDone;
}

}  // namespace

bool canUndo() { return session.history.canUndo(); }
bool canRedo() { return session.history.canRedo(); }
int undoChange() { return moveInHistory(&EditHistory::undo, true); }
int redoChange() { return moveInHistory(&EditHistory::redo, false); }
