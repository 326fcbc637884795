// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/edit_history.h"
#include "panel/document_change.h"
#include "panel/document_commands.h"
#include "panel/document_recovery.h"
#include "panel/panel.h"
#include "panel/panel_access.h"
#include "panel/panel_handlers.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

namespace {

// Undo and redo run on this one history, shared by the functions below. An edit is bracketed:
// beginDocumentChange shows the history the sequence before the edit and endDocumentChange the
// sequence after it, each with the cursor of that moment. moveInHistory serves both directions and
// then puts the cursor back. The captions come from the history's action codes, looked up in a
// table and translated on request.
EditHistory history;

struct ActionCaptions {
    const char* undo;
    const char* redo;
    const char* lost;   // when the step did not fit and cut off the history; null: never that large
};

// Indexed by DocumentAction.
const ActionCaptions kCaptions[] = {
    {N_("Undo Change of XY angle"), N_("Redo Change of XY angle"), nullptr},
    {N_("Undo Change of YZ angle"), N_("Redo Change of YZ angle"), nullptr},
    {N_("Undo Change of ZX angle"), N_("Redo Change of ZX angle"), nullptr},
    {N_("Undo Change of limb length"), N_("Redo Change of limb length"), nullptr},
    {N_("Undo Change of interval"), N_("Redo Change of interval"), nullptr},
    {N_("Undo Change of frequency"), N_("Redo Change of frequency"), nullptr},
    {N_("Undo Change of interpolation type"), N_("Redo Change of interpolation type"), nullptr},
    {N_("Undo Paste"), N_("Redo Paste"), nullptr},
    {N_("Undo Delete Frame"), N_("Redo Delete Frame"), nullptr},
    {N_("Undo New Frame"), N_("Redo New Frame"), nullptr},
    {N_("Undo Duplicate Frame"), N_("Redo Duplicate Frame"), nullptr},
    {N_("Undo Load"), N_("Redo Load"), N_("Load cannot be undone")},
    {N_("Undo New Document"), N_("Redo New Document"), N_("New Document cannot be undone")},
    {N_("Undo Turn of limb"), N_("Redo Turn of limb"), nullptr},
    {N_("Undo Mirror Pose"), N_("Redo Mirror Pose"), nullptr},
    {N_("Undo Copy Right Side to Left"), N_("Redo Copy Right Side to Left"), nullptr},
    {N_("Undo Copy Left Side to Right"), N_("Redo Copy Left Side to Right"), nullptr},
    {N_("Undo Reset Limb"), N_("Redo Reset Limb"), nullptr},
    {N_("Undo Reset Frame"), N_("Redo Reset Frame"), nullptr},
    {N_("Undo Move Frame"), N_("Redo Move Frame"), nullptr},
};

// Null for a code outside the table, which the caption functions take as nothing to name. With 20
// rows, codes 0 to 19 have captions.
const ActionCaptions* captionsOf(std::int32_t action) {
    if (action < 0 || action >= std::int32_t(G_N_ELEMENTS(kCaptions))) return nullptr;
    return &kCaptions[action];
}

HistoryCursor cursorOf(const EditorState& state) { return {state.currentFrame, state.selectedLimb}; }

// The frame is clamped because the move may have changed the number of frames: with 5 frames left,
// a cursor at frame 7 lands on frame 4. A limb outside TORSO to FEETL leaves the selection as it
// is.
void restoreCursor(EditorState& state, const HistoryCursor& cursor) {
    const std::int32_t last = state.sequence->count() - 1;
    state.currentFrame = cursor.frame < 0 ? 0 : cursor.frame > last ? last : cursor.frame;
    if (cursor.limb >= TORSO && cursor.limb <= FEETL) state.selectedLimb = cursor.limb;
}

using HistoryMove = int (EditHistory::*)(FrameSequence&, HistoryCursor*);

void moveInHistory(HistoryMove move) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    // Comes before the move, while the sequence still has its present content.
    secureDocumentForRecovery();
    HistoryCursor cursor;
    // Zero means the move took place and filled the cursor. Any other result leaves selection and
    // panel alone.
    if ((history.*move)(*state->sequence, &cursor) == 0) {
        restoreCursor(*state, cursor);
        refreshPanel();
    }
    documentStatusChanged();
}

}  // namespace

// Call before the sequence is touched. A merging span gets a key of action, limb and frame, so the
// same action on another limb or frame has a different key; other spans pass a default key.
void beginDocumentChange(const DocumentChange& span) {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    secureForRecovery(span);
    const HistoryCursor cursor = cursorOf(*state);
    const ChangeKey key = span.merges ? ChangeKey{span.action, cursor.limb, cursor.frame} : ChangeKey{};
    history.begin(*state->sequence, span.action, span.first, span.removed, cursor, key);
}

// Call after the edit: the cursor recorded here is the one the edit left behind.
void endDocumentChange() {
    const EditorState* state = editorState;
    if (state == nullptr || state->sequence == nullptr) return;
    history.end(*state->sequence, cursorOf(*state));
    documentStatusChanged();
}

// The count is read at the time of the call, so take the span before the frames are replaced.
// Without a sequence it covers no frames.
DocumentChange wholeDocumentChange(DocumentAction action) {
    const EditorState* state = editorState;
    const std::int32_t count = state != nullptr && state->sequence != nullptr ? state->sequence->count() : 0;
    return {action, 0, count};
}

void closeUndoStep() { history.closeStep(); }

void clearUndoHistory() { history.clear(); }

// FALSE lets GTK pass the event on to its remaining handlers.
gboolean onSpinEditEnded(GtkWidget*, GdkEvent*, gpointer) {
    closeUndoStep();
    return FALSE;
}

bool canUndo() { return history.canUndo(); }
bool canRedo() { return history.canRedo(); }
void undoChange() { moveInHistory(&EditHistory::undo); }
void redoChange() { moveInHistory(&EditHistory::redo); }

// A step that can be undone names the caption first. Failing that, a lost action with a text of
// its own says why there is none, and plain "Undo" covers the rest.
std::string undoCaption() {
    if (const ActionCaptions* captions = captionsOf(history.undoAction())) return translate(captions->undo);
    const ActionCaptions* lost = captionsOf(history.lostAction());
    if (lost != nullptr && lost->lost != nullptr) return translate(lost->lost);
    return translate(N_("Undo"));
}

std::string redoCaption() {
    if (const ActionCaptions* captions = captionsOf(history.redoAction())) return translate(captions->redo);
    return translate(N_("Redo"));
}

// The span removes nothing and starts where the copy goes: from frame 2 the copy is inserted at 3,
// which becomes the current frame.
void duplicateCurrentFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return;
    FrameSequence& sequence = *state->sequence;
    const std::int32_t copy = state->currentFrame + 1;
    recordDocumentChange({kDuplicateFrame, copy, 0}, [&] {
        sequence.insertAt(copy, sequence.frameAt(state->currentFrame));
        state->currentFrame = copy;
    });
    refreshPanel();
}

bool documentChanged() { return history.changedSinceSaved(); }
void markDocumentSaved() { history.markSaved(); }
