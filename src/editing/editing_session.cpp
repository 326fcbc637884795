// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editing_session.h"

#include "editing/session_changes.h"

// Holds the one session object and the gates that commands pass before working on it. A gate
// returns the state only while its indices fit the scene, else null; the limb gate adds its range
// check to the general one.
EditingSession session;

EditorState* editableState() {
    EditorState* state = &session.state;
    if (state->scene == nullptr) return nullptr;
    if (state->selectedFigure < 0 || state->selectedFigure >= state->scene->figureCount()) return nullptr;
    const std::int32_t count = state->scene->count();
    // An empty scene fails here too, since no index is below a count of 0.
    if (state->currentFrame < 0 || state->currentFrame >= count) return nullptr;
    return state;
}

EditorState* limbEditableState() {
    EditorState* state = editableState();
    if (state == nullptr || state->selectedLimb < TORSO || state->selectedLimb > FEETL) return nullptr;
    return state;
}

bool documentChanged() { return session.history.changedSinceSaved(); }

const std::string& documentName() { return session.name; }

void setDocumentName(const std::string& name) {
    if (name == session.name) return;
    session.name = name;
    noteSessionChanges(kNameChanged);
}
