// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/frame_commands.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/session_changes.h"
#include "editing/timing_scale.h"

#include <algorithm>
#include <vector>

namespace {

// Carries out the commands on the current and the selected frames. Each one fetches the editable
// state, checks its arguments and works out the span of frames it will replace, all before
// recordDocumentChange runs the lambda that edits the scene. A refused command therefore leaves no
// undo step. Commands that add, remove or move frames also set the current frame and the selection
// inside that lambda, so that both fit the new frame numbers. goToFrame and selectFrames only move
// the cursor and record nothing.
constexpr std::int32_t kNewFrameInterval = 500;

// The run from the first selected frame to the last: what one undo step of
// a change of the selection replaces.
DocumentChange spanOf(DocumentAction action, const FrameSelection& selection, bool merges = false) {
    // Frames 2, 5 and 6 selected give first 2 and a count of 5, so the unselected frames 3 and 4
    // lie in the span too.
    return {action, selection.first(), selection.last() - selection.first() + 1, merges};
}

// Runs `change` on each selected frame inside one record, so a call is one undo step however many
// frames are selected. The span and the loop use the same copy of the selection. `merges` is
// handed on to the record: interval and frequency pass true, easing false.
template <typename Change>
int changeTransition(DocumentAction action, bool merges, Change&& change) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const FrameSelection selection = state->selection();
    recordDocumentChange(spanOf(action, selection, merges), [&] {
        for (std::int32_t frame : selection.frames) change(*state->scene, frame);
    });
    return kCommandDone;
}

// The frame as `source` has it, with the parents and children of the
// figure's frame it replaces.
Frame withHierarchyOf(const Frame& source, const Frame& replaced) {
    Frame pasted = source;
    for (int i = 0; i < kLimbCount; ++i) {
        pasted.limbs[i].parent = replaced.limbs[i].parent;
        pasted.limbs[i].children = replaced.limbs[i].children;
    }
    return pasted;
}

// The pose and placement are the selected figure's; the timing, the
// frame's, is every figure's.
void pasteInto(Scene& scene, std::int32_t figure, std::int32_t frame, const Frame& source,
               const Placement& placement) {
    // Must be built before assignPose, which overwrites the frame whose parents and children are
    // read here.
    const Frame pasted = withHierarchyOf(source, scene.frameAt(figure, frame));
    scene.assignPose(figure, frame, pasted);
    scene.setPlacement(figure, frame, placement);
    scene.setInterval(frame, pasted.interval);
    scene.setFrequency(frame, pasted.frequency);
    scene.setEasing(frame, pasted.easing);
}

// Selects `n` frames from `first`, which stays the anchor. extendTo makes the last frame current,
// so `current` is set after it. `n` must be at least 1: with 0 the range would run backwards and
// take in first - 1.
FrameSelection runOf(std::int32_t first, std::int32_t n, std::int32_t current) {
    FrameSelection run = FrameSelection::single(first);
    run.extendTo(first + n - 1);
    run.current = current;
    return run;
}

}  // namespace

int goToFrame(std::int32_t frame) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (frame < 0 || frame >= state->scene->count()) return kOutOfRange;
    const bool moved = frame != state->currentFrame;
    // Done even when `frame` is already current, since that still reduces a selection of several
    // frames to one; the notice below is for a current frame that moved.
    state->frameSelection = FrameSelection::single(frame);
    if (!moved) return kCommandDone;
    state->currentFrame = frame;
    noteSessionChanges(kCurrentFrameChanged);
    return kCommandDone;
}

// The overshoot is not carried over: with 12 frames, 12 and 15 both give frame 0, and -1 and -4
// both give frame 11.
int goToWrappedFrame(std::int32_t chosen) {
    const EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t count = state->scene->count();
    if (chosen > count - 1) return goToFrame(0);
    if (chosen < 0) return goToFrame(count - 1);
    return goToFrame(chosen);
}

int selectFrames(const FrameSelection& wanted) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t count = state->scene->count();
    // Emptiness is tested first because first() and last() read the ends of the list. The last two
    // tests demand a strictly rising list, so 5, 3 and 3, 3, 5 are both refused; that order is
    // what lets first() and last() stand for the range of the whole list.
    if (wanted.frames.empty() || wanted.first() < 0 || wanted.last() >= count || !wanted.contains(wanted.current) ||
        !std::is_sorted(wanted.frames.begin(), wanted.frames.end()) ||
        std::adjacent_find(wanted.frames.begin(), wanted.frames.end()) != wanted.frames.end()) {
        return kOutOfRange;
    }
    const bool moved = wanted.current != state->currentFrame;
    state->frameSelection = wanted;
    // A stray anchor is pulled into range and not refused: with 8 frames, 20 becomes 7. It need
    // not be one of the selected frames.
    state->frameSelection.anchor = std::min(std::max(wanted.anchor, 0), count - 1);
    if (!moved) return kCommandDone;
    state->currentFrame = wanted.current;
    noteSessionChanges(kCurrentFrameChanged);
    return kCommandDone;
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
    // Asked here although changeTransition asks again, so that a session with nothing editable is
    // reported ahead of a bad value.
    if (editableState() == nullptr) return kNothingEditable;
    // The range is tested on the full integer, before the cast to one byte, which would turn 256
    // into 0.
    if (easing < LINEAR || easing > SINUS) return kOutOfRange;
    return changeTransition(kChangeEasing, false, [&](Scene& s, std::int32_t frame) {
        s.setEasing(frame, static_cast<std::uint8_t>(easing));
    });
}

int setSelectionDuration(std::int64_t milliseconds, int* why) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const FrameSelection selection = state->selection();
    std::vector<std::int32_t> intervals;
    for (std::int32_t frame : selection.frames) intervals.push_back(state->scene->interval(frame));
    std::vector<std::int32_t> scaled;
    const int result = scaleIntervals(intervals, milliseconds, &scaled);
    // Written on success as well, so a caller that passes `why` can read it after either result.
    if (why != nullptr) *why = result;
    if (result != kTimingScaled) return kOutOfRange;
    recordDocumentChange(spanOf(kChangeTiming, selection), [&] {
        // Pairs by position: the intervals were collected in the order of selection.frames, so
        // scaled[i] belongs to selection.frames[i].
        for (std::size_t i = 0; i < scaled.size(); ++i) state->scene->setInterval(selection.frames[i], scaled[i]);
    });
    return kCommandDone;
}

int copyFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const Scene& scene = *state->scene;
    const std::int32_t figure = state->selectedFigure;
    state->clipboard = scene.frameAt(figure, state->currentFrame);
    state->clipboardPlacement = scene.placementAt(figure, state->currentFrame);
    // An empty list is how pasteFrame tells a single copied frame from several. Without the
    // clearing, a single copy made after a multiple one would paste the older frames.
    state->copiedFrames.clear();
    state->copiedPlacements.clear();
    const FrameSelection selection = state->selection();
    if (selection.isSingle()) return kCommandDone;
    for (std::int32_t frame : selection.frames) {
        state->copiedFrames.push_back(scene.frameAt(figure, frame));
        state->copiedPlacements.push_back(scene.placementAt(figure, frame));
    }
    return kCommandDone;
}

int pasteFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const std::int32_t figure = state->selectedFigure;
    const std::int32_t frame = state->currentFrame;
    if (state->copiedFrames.empty()) {
        recordDocumentChange({kPasteFrame, frame, 1},
                             [&] { pasteInto(scene, figure, frame, state->clipboard, state->clipboardPlacement); });
        return kCommandDone;
    }
    const std::int32_t n = static_cast<std::int32_t>(state->copiedFrames.size());
    // With 10 frames, frame 8 current and 4 frames copied, only frames 8 and 9 are replaced; the
    // loop appends 10 and 11.
    const std::int32_t replaced = std::min(n, scene.count() - frame);
    recordDocumentChange({kPasteFrame, frame, replaced}, [&] {
        for (std::int32_t k = 0; k < n; ++k) {
            // pasteInto needs an existing frame to take the parents and children from, so a copy
            // of the last one is put there first. The target moves on by one each turn, so one
            // appended frame is enough.
            if (frame + k >= scene.count()) scene.appendCopyOfLast();
            pasteInto(scene, figure, frame + k, state->copiedFrames[std::size_t(k)],
                      state->copiedPlacements[std::size_t(k)]);
        }
        state->frameSelection = runOf(frame, n, frame);
    });
    return kCommandDone;
}

int deleteFrame(Outcome* why) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const FrameSelection selection = state->selection();
    if (selection.size() >= scene.count()) {
        if (why != nullptr) *why = Outcome::of(kSceneEveryFrame);
        return kCommandRefused;
    }
    recordDocumentChange(spanOf(kDeleteFrame, selection), [&] {
        // From the highest number down, so an erased frame does not shift those still to go. Going
        // upwards through 2 and 5, erasing 2 would leave the old frame 6 at place 5.
        for (auto f = selection.frames.rbegin(); f != selection.frames.rend(); ++f) scene.eraseFrame(*f);
        // Deleting 7 to 9 of 10 frames leaves 7, so the current frame becomes 6; deleting 2 and 5
        // makes it 2.
        state->currentFrame = std::min(selection.first(), scene.count() - 1);
        state->frameSelection = FrameSelection::single(state->currentFrame);
    });
    return kCommandDone;
}

int newFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    // The span starts past the last frame and replaces none, so scene.count() has to be read
    // before the append.
    recordDocumentChange({kNewFrame, scene.count(), 0}, [&] {
        scene.appendCopyOfLast();
        state->currentFrame = scene.count() - 1;
        state->frameSelection = FrameSelection::single(state->currentFrame);
        // Set after the append, so the frame that was copied keeps its own interval.
        scene.setInterval(state->currentFrame, kNewFrameInterval);
    });
    return kCommandDone;
}

int duplicateCurrentFrame() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const FrameSelection selection = state->selection();
    const std::int32_t at = selection.last() + 1;
    recordDocumentChange({kDuplicateFrame, at, 0}, [&] {
        std::int32_t current = at;
        for (std::int32_t k = 0; k < selection.size(); ++k) {
            const std::int32_t source = selection.frames[std::size_t(k)];
            // Every source lies below `at`, so the inserted copies never shift a source still to
            // be read. With 1 and 3 selected and 3 current, the copies land at 4 and 5, and 5
            // becomes current.
            scene.insertCopy(at + k, source);
            if (source == selection.current) current = at + k;
        }
        state->currentFrame = current;
        state->frameSelection = runOf(at, selection.size(), current);
    });
    return kCommandDone;
}

int moveFrameTo(std::int32_t from, std::int32_t to) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t count = state->scene->count();
    if (from < 0 || to < 0 || from >= count || to >= count) return kOutOfRange;
    if (from == to) return kCommandDone;
    // Each frame between the two places shifts by one, so the record spans them all: from 6 to 2
    // it starts at 2 and covers 5 frames.
    const std::int32_t first = from < to ? from : to;
    const std::int32_t last = from < to ? to : from;
    recordDocumentChange({kMoveFrame, first, last - first + 1}, [&] {
        state->scene->moveFrame(from, to);
        state->currentFrame = to;
        state->frameSelection = FrameSelection::single(to);
    });
    return kCommandDone;
}

int moveSelectedFrames(std::int32_t delta) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t count = state->scene->count();
    FrameSelection selection = state->selection();
    // The selection moves as a block, limited by its outer frames. With 10 frames and 2, 3 and 7
    // selected, a delta of 5 is cut to 2, and one of -5 to -2.
    const std::int32_t by = std::min(std::max(delta, -selection.first()), count - 1 - selection.last());
    // Zero here means either that no move was asked for, which is done, or that the selection
    // already stands at that end, which is refused.
    if (by == 0) return delta == 0 ? kCommandDone : kCommandRefused;
    // Covers the places before and after the move: frames 2 to 7 moved by 2 give 2 to 9,
    // unselected frames included.
    const std::int32_t first = std::min(selection.first(), selection.first() + by);
    const std::int32_t last = std::max(selection.last(), selection.last() + by);
    recordDocumentChange({kMoveFrame, first, last - first + 1}, [&] {
        // One place at a time, the frame nearest the way first, each past the
        // unselected frame beside it.
        const std::int32_t step = by < 0 ? -1 : 1;
        for (std::int32_t moved = 0; moved != by; moved += step) {
            const std::int32_t n = selection.size();
            for (std::int32_t k = 0; k < n; ++k) {
                // With 2 and 3 moving up, 3 goes to 4 and then 2 to 3; starting with 2 would swap
                // the two selected frames and leave their numbers wrong. The reference updates the
                // selection itself, so the next round starts from the new places.
                std::int32_t& frame = selection.frames[std::size_t(step < 0 ? k : n - 1 - k)];
                state->scene->moveFrame(frame, frame + step);
                frame += step;
            }
        }
        selection.current += by;
        selection.anchor += by;
        state->currentFrame = selection.current;
        state->frameSelection = selection;
    });
    return kCommandDone;
}
