// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/file_commands.h"

#include "anim/scene_file.h"
#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/session_changes.h"
#include "pose/standing_pose.h"

#include <utility>

// Swaps, reads and writes the session's document while keeping its name, saved mark and undo
// history in step. A file is read into a scene of its own first, so a failed read touches nothing
// in the session. Only then is the scene swapped inside recordDocumentChange, together with the
// current frame, the selection and the figure, which makes the whole swap one undo step. The name
// and the saved mark are set after that record.
void startEditingDocument(const std::string& name) {
    SessionChangeBatch batch;
    setDocumentName(name);
    clearUndoHistory();
    markDocumentSaved();
    noteSessionChanges(kFramesChanged | kCurrentFrameChanged | kSelectedLimbChanged | kHistoryChanged |
                       kNameChanged);
}

int makeNewDocument() {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    SessionChangeBatch batch;
    FrameSequence standing;
    standing.assignAll(FrameList{standingFrame()});
    recordDocumentChange(wholeDocumentChange(kNewDocument), [&] {
        *state->scene = Scene::ofSequence(std::move(standing));
        state->currentFrame = 0;
        state->frameSelection = FrameSelection::single(0);
        state->selectedFigure = 0;
    });
    setDocumentName(std::string());
    markDocumentSaved();
    return kCommandDone;
}

std::int32_t readDocument(const std::string& name, Scene& loaded, Outcome* status, const LoadProgress& progress) {
    if (isSceneFileName(name)) return loadScene(name.c_str(), loaded, status, progress);
    FrameSequence poses;
    const std::int32_t frames = poses.loadReplacing(name.c_str(), status, progress);
    // Zero frames count as nothing read here, so `loaded` is assigned only when there is at least
    // one frame.
    if (frames > 0) loaded = Scene::ofSequence(std::move(poses));
    return frames;
}

std::int32_t loadDocumentFrom(const std::string& name, Outcome* status, const LoadProgress& progress) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    Scene loaded;
    Outcome read;
    const std::int32_t frames = readDocument(name, loaded, &read, progress);
    // Zero frames come back as a count and not as a failure, so the reason is filled in here; the
    // test below then turns both cases into -1.
    if (frames == 0) read = Outcome::of(kFileNoFrames, name);
    if (frames <= 0) {
        if (status != nullptr) *status = read;
        return -1;
    }
    SessionChangeBatch batch;
    recordDocumentChange(wholeDocumentChange(kLoadDocument), [&] {
        *state->scene = std::move(loaded);
        // With frame 14 current, a document of 10 frames makes frame 9 current; with frame 4
        // current it stays 4.
        if (state->currentFrame > frames - 1) state->currentFrame = frames - 1;
        state->frameSelection = FrameSelection::single(state->currentFrame);
        state->selectedFigure = 0;
    });
    setDocumentName(name);
    // Has to follow the recorded change, which by itself leaves the document counting as changed,
    // as openRecoveredDocument relies on.
    markDocumentSaved();
    if (status != nullptr) *status = read;
    return frames;
}

int saveDocumentTo(const std::string& name, Outcome* status) {
    const EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    const Scene& scene = *state->scene;
    if (isSceneFileName(name)) {
        if (saveScene(scene, name.c_str(), status) != 0) return -1;
    } else if (!fitsAnimationFile(scene)) {
        if (status != nullptr) *status = Outcome::of(kSceneNeedsSceneFile, name);
        return -1;
    } else if (scene.poses(0).save(name.c_str(), status) != 0) {
        return -1;
    }
    SessionChangeBatch batch;
    // Reached only once the file is written, so a failed save keeps the old name and the unsaved
    // state.
    setDocumentName(name);
    markDocumentSaved();
    return 0;
}

int openRecoveredDocument(Scene& recovered, const std::string& originalName) {
    EditorState* state = editableState();
    if (state == nullptr) return kNothingEditable;
    SessionChangeBatch batch;
    recordDocumentChange(wholeDocumentChange(kLoadDocument), [&] {
        *state->scene = std::move(recovered);
        state->currentFrame = 0;
        state->frameSelection = FrameSelection::single(0);
        state->selectedFigure = 0;
    });
    setDocumentName(originalName);
    return kCommandDone;
}
