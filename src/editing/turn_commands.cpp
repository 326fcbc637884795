// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/turn_commands.h"

#include "anim/shortest_turns.h"
#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"

#include <vector>

// Runs shortenTurns over a range of frames or over the strip's selection, inside a single recorded
// change. Both functions collect the count of transitions left long and hand it out only after the
// change has run.
int shortenTurnsOf(std::int32_t first, std::int32_t count, std::int32_t* stillLong) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    // Subtracting first from the frame count avoids the overflow that first + count could cause.
    if (first < 0 || count < 1 || count > scene.count() - first) return kOutOfRange;
    std::int32_t left = 0;
    recordDocumentChange({kShortestTurns, first, count}, [&] { left = shortenTurns(scene, first, count); });
    if (stillLong != nullptr) *stillLong = left;
    return kCommandDone;
}

int shortenSelectedTurns(std::int32_t* stillLong) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const std::vector<std::int32_t> frames = state->selection().frames;
    const std::int32_t first = frames.front();
    std::int32_t left = 0;
    // The recorded range spans the gaps as well: frames 2, 3, 4 and 7 give first 2 and count 6,
    // while shortenTurns gets 2 to 4, then 7.
    recordDocumentChange({kShortestTurns, first, frames.back() - first + 1}, [&] {
        for (std::size_t run = 0; run < frames.size();) {
            std::size_t end = run + 1;
            while (end < frames.size() && frames[end] == frames[end - 1] + 1) ++end;
            left += shortenTurns(scene, frames[run], std::int32_t(end - run));
            run = end;
        }
    });
    if (stillLong != nullptr) *stillLong = left;
    return kCommandDone;
}
