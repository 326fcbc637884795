// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/figure_commands.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/session_changes.h"

#include <algorithm>
#include <utility>

namespace {

// Carries out the commands that add, remove, rename, recolour and select figures. Checks of the
// session, the arguments and the scene's limits come first, and the scene is altered only inside a
// recorded change, so a refusal leaves no undo step. Selecting is not recorded: it closes the
// running step and tells the views itself. Adding from a file reads a separate scene, then takes
// the same path as adding from one in memory.
int refuse(Outcome* why, const Outcome& reason) {
    if (why != nullptr) *why = reason;
    return kCommandRefused;
}

int refuse(Outcome* why, int code) { return refuse(why, Outcome::of(code)); }

int succeed(Outcome* why) {
    if (why != nullptr) *why = Outcome{};
    return kCommandDone;
}

bool colourTaken(const Scene& scene, Colour colour) {
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        if (scene.colour(f) == colour) return true;
    }
    return false;
}

// A figure comes as the last one, its step keeping that figure alone and
// the frames it adds to the others (`first` on).
template <typename Change>
void addOneFigure(DocumentAction action, const Scene& scene, Change&& change) {
    DocumentChange span{action, scene.count(), 0};
    // The present count is the index the new figure will have: with figures 0 and 1 it is 2.
    span.addedFigure = scene.figureCount();
    recordDocumentChange(span, std::forward<Change>(change));
}

// A figure's name or colour alone: a step without frames.
template <typename Change>
void changeLooks(DocumentAction action, Change&& change) {
    recordDocumentChange({action, 0, 0}, std::forward<Change>(change));
}

}  // namespace

int addFigure(Outcome* why) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    if (scene.figureCount() >= kMaxFigures) return refuse(why, kSceneFull);
    // The selection moves inside the record, so that the record's end sees the new figure as
    // selected.
    addOneFigure(kAddFigure, scene, [&] { state->selectedFigure = scene.addCopyOf(state->selectedFigure); });
    return succeed(why);
}

int addFigureFrom(const Scene& source, std::int32_t figure, Outcome* why) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    // A source without frames must stop here, as the padding below reads its frame count() - 1.
    if (figure < 0 || figure >= source.figureCount() || source.count() == 0) return kOutOfRange;
    Scene& scene = *state->scene;
    if (scene.figureCount() >= kMaxFigures) return refuse(why, kSceneFull);

    const std::int32_t frames = std::max(scene.count(), source.count());
    SceneFigure added;
    // The figure has no index in the scene yet, hence -1; renameFigure passes the index of the
    // figure being renamed.
    added.name = scene.checkName(-1, source.name(figure)) == kOk ? source.name(figure) : scene.freeName();
    added.colour = colourTaken(scene, source.colour(figure)) ? scene.nextColour() : source.colour(figure);
    for (std::int32_t i = 0; i < frames; ++i) {
        // Past the source's end its last frame repeats: with 3 source frames and 5 in the scene, i
        // = 3 and i = 4 both read frame 2.
        const std::int32_t from = std::min(i, source.count() - 1);
        Frame pose = source.frameAt(figure, from);
        // Timing goes by frame index and is shared by the scene's figures, so existing frames keep
        // theirs. In the else branch i is at least scene.count(), hence below source.count(), and
        // the source does have frame i.
        if (i < scene.count()) {
            pose.interval = scene.interval(i);
            pose.frequency = scene.frequency(i);
            pose.easing = scene.easing(i);
        } else {
            pose.interval = source.interval(i);
            pose.frequency = source.frequency(i);
            pose.easing = source.easing(i);
        }
        added.poses.append(pose);
        added.placements.push_back(source.placementAt(figure, from));
    }
    // Playback draws the figure from a copy of its blend frame, which joins
    // the joints by the rig's parents.
    for (int k = 0; k < kLimbCount; ++k) added.poses.blendFrame.limbs[k].parent = kLimbParents[k];
    const std::int32_t current = state->currentFrame;
    double rightmost = scene.placementAt(0, current).x;
    for (std::int32_t f = 1; f < scene.figureCount(); ++f) {
        rightmost = std::max(rightmost, double(scene.placementAt(f, current).x));
    }
    // One shift for the whole figure keeps its own movement from frame to frame. With the
    // right-most root at 2 and the new one at 5 in the current frame, it is kAddedFigureOffset -
    // 3.
    const double shift = rightmost + kAddedFigureOffset - double(added.placements[std::size_t(current)].x);
    for (Placement& placement : added.placements) placement.x = static_cast<float>(double(placement.x) + shift);

    addOneFigure(kAddFigureFromFile, scene, [&] {
        // The scene's other figures hold their last pose and place through
        // the frames the source adds.
        while (scene.count() < frames) {
            // Read before the append, so that it is the index of the frame about to be made.
            const std::int32_t i = scene.count();
            scene.appendCopyOfLast();
            scene.setInterval(i, added.poses.interval(i));
            scene.setFrequency(i, added.poses.frequency(i));
            scene.setEasing(i, added.poses.easing(i));
        }
        // Comes after the loop, when the scene has as many frames as the figure has poses. It also
        // moves from `added`, whose timing the loop still reads.
        state->selectedFigure = scene.addFigure(std::move(added));
    });
    return succeed(why);
}

int addFigureFromFile(const std::string& name, std::int32_t figure, Outcome* why) {
    // Asked before the read, so that no file is opened when there is no session to add to.
    if (editableState() == nullptr) return kNothingEditable;
    Scene source;
    Outcome read;
    const std::int32_t frames = readDocument(name, source, &read);
    // A count of 0 is a read that found no frames, so its reason is made here; a negative count
    // has its reason in `read`.
    if (frames == 0) return refuse(why, Outcome::of(kFileNoFrames, name));
    if (frames < 0) return refuse(why, read);
    return addFigureFrom(source, figure, why);
}

int removeFigure(Outcome* why) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    if (scene.figureCount() == 1) return refuse(why, kSceneLastFigure);
    DocumentChange span{kRemoveFigure, scene.count(), 0};
    // Taken before the removal, since the selected index names another figure afterwards.
    span.removedFigure = state->selectedFigure;
    recordDocumentChange(span, [&] {
        scene.removeFigure(state->selectedFigure);
        // Later figures move down one, so the same index now names the next figure. Removing
        // figure 2 of 3 leaves 2, and min(2, 1) selects figure 1.
        state->selectedFigure = std::min(state->selectedFigure, scene.figureCount() - 1);
    });
    return succeed(why);
}

int renameFigure(const std::string& name, Outcome* why) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    const int fault = scene.checkName(state->selectedFigure, name);
    if (fault != kOk) return refuse(why, fault);
    // Giving a figure the name it already has succeeds without leaving an empty undo step.
    if (name != scene.name(state->selectedFigure)) {
        changeLooks(kRenameFigure, [&] { scene.rename(state->selectedFigure, name); });
    }
    return succeed(why);
}

int recolourFigure(Colour colour) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene& scene = *state->scene;
    if (colour != scene.colour(state->selectedFigure)) {
        changeLooks(kRecolourFigure, [&] { scene.recolour(state->selectedFigure, colour); });
    }
    return kCommandDone;
}

int selectFigure(std::int32_t figure) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    if (figure < 0 || figure >= state->scene->figureCount()) return kOutOfRange;
    if (figure == state->selectedFigure) return kCommandDone;
    // A spin held on the other figure is a step of its own.
    closeUndoStep();
    state->selectedFigure = figure;
    noteSessionChanges(kSelectedFigureChanged);
    return kCommandDone;
}

int stepFigure(std::int32_t step) {
    const EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const std::int32_t figures = state->scene->figureCount();
    // The remainder keeps the sign of `step`, so `figures` is added before the second one. With 3
    // figures, figure 0 selected and a step of -4: -4 % 3 is -1, and (0 - 1 + 3) % 3 is 2, the
    // last figure.
    const std::int32_t shifted = (state->selectedFigure + step % figures + figures) % figures;
    return selectFigure(shifted);
}
