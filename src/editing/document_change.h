// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// What a change of the document did: the Edit menu names it.
enum DocumentAction : std::int32_t {
    kChangeXyAngle,
    kChangeYzAngle,
    kChangeZxAngle,
    kChangeLength,
    kChangeInterval,
    kChangeFrequency,
    kChangeEasing,
    kPasteFrame,
    kDeleteFrame,
    kNewFrame,
    kDuplicateFrame,
    kLoadDocument,
    kNewDocument,
    kTurnLimb,   // a drag of a limb's end in the preview
    kMirrorPose,
    kCopyRightToLeft,
    kCopyLeftToRight,
    kResetLimb,
    kResetFrame,
    kMoveFrame,   // a frame dragged to another place in the strip
    kReachLimb,   // a hand or foot brought to a point, its chain bent
    kChangePositionX,
    kChangePositionY,
    kChangePositionZ,
    kChangeFacing,
    kMoveFigure,   // the root handle dragged over the ground or up and down
    kTurnFigure,   // the root handle dragged with Ctrl
    kShortestTurns,   // angles moved by whole turns so that every turn is short
    kAddFigure,
    kAddFigureFromFile,
    kRemoveFigure,
    kRenameFigure,
    kRecolourFigure,
    kApplyPose,         // a pose of the Pose menu put on the whole figure
    kApplyPoseToLimb,   // the same on the selected limb and the limbs below it
    kChangeTiming,   // Edit > Timing: the selected frames' intervals scaled to a sum
};

// The frames a change replaces: `removed` of them from `first` on. An append
// removes none at count(); a change of the whole document removes all from 0
// (wholeDocumentChange). With `merges`, changes of one action to one limb of
// one frame that follow each other are one step (a spin held, digits typed, a
// drag), until closeUndoStep. A change that adds or removes one figure names
// it, so that its step keeps that figure alone: the index the added one
// has after the change, or the removed one before it (-1: none). It replaces
// no frames, but may insert some from `first` on (a longer figure added).
struct DocumentChange {
    DocumentAction action;
    std::int32_t first;
    std::int32_t removed;
    bool merges = false;
    std::int32_t addedFigure = -1;
    std::int32_t removedFigure = -1;
};

// The one way the commands change the document, so that every change can be
// undone: `change` runs between beginDocumentChange and endDocumentChange,
// which record it with the current frame and the selected limb before and
// after, and then tell the views what changed (editing/session_changes.h).
// Nested records belong to the outermost one. Nothing is recorded while
// nothing is editable (editableState).
void beginDocumentChange(const DocumentChange& span);
void endDocumentChange();
template <typename Change>
void recordDocumentChange(const DocumentChange& span, Change&& change) {
    beginDocumentChange(span);
    change();
    endDocumentChange();
}
// Every frame of the open document (Load, New).
DocumentChange wholeDocumentChange(DocumentAction action);

// The run of merging changes ends: the next change is a step of its own.
void closeUndoStep();
// A fresh editing session: no steps, and the document counts as unchanged.
void clearUndoHistory();
// After each successful load and save: the document as it is now counts as
// unchanged.
void markDocumentSaved();
