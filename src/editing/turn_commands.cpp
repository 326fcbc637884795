// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/turn_commands.h"

#include "anim/shortest_turns.h"
#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"

int shortenTurnsOf(std::int32_t first, std::int32_t count, std::int32_t* stillLong) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    if (first < 0 || count < 1 || count > scene.count() - first) return kOutOfRange;
    std::int32_t left = 0;
    recordDocumentChange({kShortestTurns, first, count}, [&] { left = shortenTurns(scene, first, count); });
    if (stillLong != nullptr) *stillLong = left;
    return kCommandDone;
}
