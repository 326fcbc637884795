// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/document_change.h"

#include "editing/editing_session.h"
#include "editing/frames_touched.h"
#include "editing/recovery_copy.h"
#include "editing/session_changes.h"

namespace {

// Brackets a change of the document so that the history can record it and the views hear of it
// when it is over. Begin and end calls nest through a depth counter: the outermost pair keeps the
// cursor, span and frame count from before, and its end compares them with the state after.
HistoryCursor cursorOf(const EditorState& state) {
    return {state.currentFrame, state.selectedLimb, state.selectedFigure};
}

// Where the outermost record began, so that its end says what moved.
int depth = 0;
HistoryCursor cursorBefore;
DocumentChange spanBefore;
std::int32_t countBefore = 0;

}  // namespace

void beginDocumentChange(const DocumentChange& span) {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    secureForRecovery(span);
    const HistoryCursor cursor = cursorOf(*state);
    if (depth++ == 0) {
        cursorBefore = cursor;
        spanBefore = span;
        countBefore = state->scene->count();
    }
    // Repeated changes of one action on the same limb and frame get equal keys; another limb or
    // frame gives a different one.
    const ChangeKey key = span.merges ? ChangeKey{span.action, cursor.limb, cursor.frame} : ChangeKey{};
    session.history.begin(*state->scene, span.action, span.first, span.removed, cursor, key,
                          FigureSpan{span.addedFigure, span.removedFigure});
}

void endDocumentChange() {
    // Not editableState: it would return null if the change left an index out of range, and the
    // open record would never end.
    const EditorState* state = &session.state;
    if (state->scene == nullptr || depth == 0) return;
    const HistoryCursor cursor = cursorOf(*state);
    session.history.end(*state->scene, cursor);
    if (--depth > 0) return;
    // With 10 frames before, 2 of them removed, and 13 after, 2 + 13 - 10 = 5 were inserted.
    const std::int32_t inserted = spanBefore.removed + state->scene->count() - countBefore;
    noteFramesTouched(spanBefore.first, spanBefore.removed, inserted);
    unsigned changes = kFramesChanged | kHistoryChanged;
    if (cursor.frame != cursorBefore.frame) changes |= kCurrentFrameChanged;
    if (cursor.limb != cursorBefore.limb) changes |= kSelectedLimbChanged;
    if (cursor.figure != cursorBefore.figure) changes |= kSelectedFigureChanged;
    noteSessionChanges(changes);
}

DocumentChange wholeDocumentChange(DocumentAction action) {
    const EditorState* state = &session.state;
    const std::int32_t count = state->scene != nullptr ? state->scene->count() : 0;
    return {action, 0, count};
}

void closeUndoStep() { session.history.closeStep(); }

void clearUndoHistory() { session.history.clear(); }

void markDocumentSaved() {
    // Asked first, because afterwards the document counts as unchanged.
    const bool was = documentChanged();
    session.history.markSaved();
    if (was) noteSessionChanges(kHistoryChanged);
}
