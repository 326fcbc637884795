// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/animation_snapshot.h"
#include "editing/editor_state.h"
#include "history/edit_history.h"
#include "recovery/recovery_schedule.h"

#include <string>

// The one editing session of the run, as every way in reaches it: the
// document (a scene), the editor state over it, the document's undo history,
// the file it came from, and for the recovery copy the schedule of its writes
// and the snapshot they are made from.
struct EditingSession {
    // state.scene is set by start-up once the document has its first frame;
    // until then every command refuses.
    EditorState state;
    Scene scene;
    EditHistory history;
    // As it was given (relative to the working directory when relative);
    // empty for a document that never was in a file.
    std::string name;
    RecoverySchedule recoverySchedule;
    AnimationSnapshot recoverySnapshot;
};

extern EditingSession session;

// The editor state when commands may work on it: over a document that holds
// the current frame and the selected figure. Null otherwise.
EditorState* editableState();
// The same, when the selected limb is also one that can be edited (TORSO to
// FEETL).
EditorState* limbEditableState();

// Whether the document differs from what was last loaded or saved; undoing
// back to that point counts as unchanged.
bool documentChanged();

// The file the document was last loaded from or saved to (session.name);
// setting another one tells the views (kNameChanged).
const std::string& documentName();
void setDocumentName(const std::string& name);
