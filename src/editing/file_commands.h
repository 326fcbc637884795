// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "anim/frame_sequence.h"
#include "anim/load_progress.h"
#include "anim/scene.h"

#include <cstdint>
#include <string>

// The session's document and its files. The questions (unsaved changes, a
// file name) are asked by the way in before it calls these. Before the
// session has a current frame each returns kNothingEditable
// (editing/command_status.h) and leaves *status as it was; `status` may be
// null.

// Start-up: the document just loaded is `name`'s, unchanged, with no undo
// steps.
void startEditingDocument(const std::string& name);

// One standing frame, untitled and unchanged; undoable.
int makeNewDocument();

// A name ending in .zscene is a scene file (anim/scene_file.h), any other
// an animation file, which opens as a one-figure scene.

// The file read whole into `loaded`, the session untouched: the frames
// read, or -1 with the reason in *status (`loaded` then as it was).
std::int32_t readDocument(const std::string& name, Scene& loaded, Outcome* status,
                          const LoadProgress& progress = {});

// The file is read whole beside the document, which it replaces only then,
// as one undo step, named `name` and unchanged: a refused file, one that
// holds no frames (kFileNoFrames) and a load that `progress` cancelled
// (kFileLoadCancelled) leave the frames, their name and their undo history
// as they were. Returns the frames read, or -1 with the reason in *status.
// The current frame stays, unless the new document is shorter.
std::int32_t loadDocumentFrom(const std::string& name, Outcome* status, const LoadProgress& progress = {});

// Writes the document to `name`, which it is named after from then on, and
// counts as unchanged. 0, or -1 with the reason in *status. A scene that an
// animation file cannot hold (fitsAnimationFile) is refused under any name
// but a scene file's (kSceneNeedsSceneFile), nothing written: the way in
// offers sceneFileNameFor(name) instead.
int saveDocumentTo(const std::string& name, Outcome* status);

// What an editor that ended without saving left: `recovered` replaces the
// document, as one undo step, named `originalName`, and the document keeps
// counting as changed, since it holds what was never saved.
int openRecoveredDocument(Scene& recovered, const std::string& originalName);
