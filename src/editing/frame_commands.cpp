// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/frame_commands.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/session_changes.h"

namespace {

constexpr std::int32_t kNewFrameInterval = 500;

template <typename Change>
int changeTransition(DocumentAction action, bool merges, Change&& change) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t frame = state->currentFrame;
    recordDocumentChange({action, frame, 1, merges}, [&] { change(*state->scene, frame); });
    return kCommandDone;
}

}  // namespace

int goToFrame(std::int32_t frame) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (frame < 0 || frame >= state->scene->count()) return kOutOfRange;
    if (frame == state->currentFrame) return kCommandDone;
    state->currentFrame = frame;
    noteSessionChanges(kCurrentFrameChanged);
    return kCommandDone;
}

int goToWrappedFrame(std::int32_t chosen) {
    const EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t count = state->scene->count();
    if (chosen > count - 1) return goToFrame(0);
    if (chosen < 0) return goToFrame(count - 1);
    return goToFrame(chosen);
}

int setFrameInterval(std::int32_t milliseconds) {
    return changeTransition(kChangeInterval, true,
                            [&](Scene& s, std::int32_t frame) { s.setInterval(frame, milliseconds); });
}

int setFrameFrequency(std::int32_t frequency) {
    return changeTransition(kChangeFrequency, true,
                            [&](Scene& s, std::int32_t frame) { s.setFrequency(frame, frequency); });
}

int setFrameEasing(std::int32_t easing) {
    if (editableState() == nullptr) return kNothingEditable;
    if (easing < LINEAR || easing > SINUS) return kOutOfRange;
    return changeTransition(kChangeEasing, false, [&](Scene& s, std::int32_t frame) {
        s.setEasing(frame, static_cast<std::uint8_t>(easing));
    });
}

int copyFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    state->clipboard = state->scene->frameAt(state->selectedFigure, state->currentFrame);
    state->clipboardPlacement = state->scene->placementAt(state->selectedFigure, state->currentFrame);
    return kCommandDone;
}

int pasteFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const std::int32_t figure = state->selectedFigure;
    const Frame& current = scene.frameAt(figure, state->currentFrame);
    Frame pasted = state->clipboard;
    for (int i = 0; i < kLimbCount; ++i) {
        pasted.limbs[i].parent = current.limbs[i].parent;
        pasted.limbs[i].children = current.limbs[i].children;
    }
    const std::int32_t frame = state->currentFrame;
    // The pose and placement are the selected figure's; the timing, the
    // frame's, is every figure's.
    recordDocumentChange({kPasteFrame, frame, 1}, [&] {
        scene.assignPose(figure, frame, pasted);
        scene.setPlacement(figure, frame, state->clipboardPlacement);
        scene.setInterval(frame, pasted.interval);
        scene.setFrequency(frame, pasted.frequency);
        scene.setEasing(frame, pasted.easing);
    });
    return kCommandDone;
}

int deleteFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    if (scene.count() < 2) return kCommandRefused;
    recordDocumentChange({kDeleteFrame, state->currentFrame, 1}, [&] {
        scene.eraseFrame(state->currentFrame);
        if (state->currentFrame > scene.count() - 1) state->currentFrame = scene.count() - 1;
    });
    return kCommandDone;
}

int newFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    recordDocumentChange({kNewFrame, scene.count(), 0}, [&] {
        scene.appendCopyOfLast();
        state->currentFrame = scene.count() - 1;
        scene.setInterval(state->currentFrame, kNewFrameInterval);
    });
    return kCommandDone;
}

int duplicateCurrentFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const std::int32_t copy = state->currentFrame + 1;
    recordDocumentChange({kDuplicateFrame, copy, 0}, [&] {
        scene.insertCopy(copy, state->currentFrame);
        state->currentFrame = copy;
    });
    return kCommandDone;
}

int moveFrameTo(std::int32_t from, std::int32_t to) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t count = state->scene->count();
    if (from < 0 || to < 0 || from >= count || to >= count) return kOutOfRange;
    if (from == to) return kCommandDone;
    const std::int32_t first = from < to ? from : to;
    const std::int32_t last = from < to ? to : from;
    recordDocumentChange({kMoveFrame, first, last - first + 1}, [&] {
        state->scene->moveFrame(from, to);
        state->currentFrame = to;
    });
    return kCommandDone;
}
