// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "history/stored_figure.h"
#include "history/stored_frame.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// Where the editing stood: the current frame, the selected limb and the
// selected figure.
struct HistoryCursor {
    std::int32_t frame = 0;
    std::int32_t limb = 0;
    std::int32_t figure = 0;
};

// The control a change came from. Changes with equal keys one after another
// (a spin held, digits typed, a drag) make one step; control -1 never merges.
struct ChangeKey {
    std::int32_t control = -1;
    std::int32_t limb = 0;
    std::int32_t frame = 0;

    bool operator==(const ChangeKey& other) const {
        return control == other.control && limb == other.limb && frame == other.frame;
    }
};

// A figure's name and colour, as a step keeps them when a change replaced
// the figures themselves (a load).
struct FigureLook {
    std::string name;
    Colour colour;
};

// The one figure a change adds or removes: its index where the scene has it,
// and whether it is in the scene or, stored whole, in the step.
struct StepFigure {
    std::int32_t index = 0;
    bool held = false;              // the step holds it and the scene lacks it
    StoredFigure stored;            // while held
};

// What a change does to the figures besides replacing frames: the index of
// the one figure it adds (as the scene has it after the change) or removes
// (as it had it before); -1 for none.
struct FigureSpan {
    std::int32_t added = -1;
    std::int32_t removed = -1;
};

// One change: the run of frames from `first` that it replaced by others. The
// document holds one side and the step the other; undo and redo swap them, so
// a step costs the frames it changed only once. The other side holds every
// figure's run, figure after figure; its placements only when one of them is
// not zero, and its figures' looks only when they differ from the document's,
// so that a step of one figure without placements costs its frames alone.
// A step that adds or removes one figure keeps that figure alone besides the
// run, which then covers the figures both sides have.
struct HistoryStep {
    std::int32_t action = 0;        // the caller's name for the change
    std::int32_t first = 0;
    std::int32_t held = 0;          // frames from `first` the document holds of this step
    std::vector<StoredFrame> other;
    std::vector<Placement> otherPlacements;   // as `other`, or empty for all zero
    std::vector<FigureLook> otherLooks;       // empty: the document's figures
    // Apart, so that the many steps that add or remove none stay small.
    std::unique_ptr<StepFigure> figure;   // null: the step adds or removes no figure
    HistoryCursor before;
    HistoryCursor after;
    std::size_t cost = 0;           // bytes, counted for the larger side
};

// The undo and redo history of the one document: a scene, every figure's
// poses and placements, or a plain animation, which it treats as a scene of
// one figure without placements. Every change of it goes between begin and
// end; a change that passes by the history makes undo refuse (and forget)
// rather than mix old frames into new ones. A change of the number of
// figures must replace every frame, or name the one figure it adds or
// removes (FigureSpan) and replace no frames (removed 0), though it may
// insert some on every other figure; one of their names or colours alone
// may replace none (first 0, removed 0), and its step keeps the looks alone.
class EditHistory {
public:
    static constexpr std::size_t kDefaultByteLimit = std::size_t(64) << 20;

    explicit EditHistory(std::size_t byteLimit = kDefaultByteLimit) : byteLimit_(byteLimit) {}

    // Before a change replaces the `removed` frames from `first` on (none at
    // count() to append, all of them to replace the document). Nested calls
    // belong to the outermost change.
    void begin(const Scene& document, std::int32_t action, std::int32_t first, std::int32_t removed,
               HistoryCursor cursor, ChangeKey key = {}, FigureSpan figures = {});
    void begin(const FrameSequence& document, std::int32_t action, std::int32_t first, std::int32_t removed,
               HistoryCursor cursor, ChangeKey key = {});
    // After it: the frames now in their place, as many as the count changed,
    // are the other side. A change that left every stored value as it was is
    // no step. A step larger than the limit cannot be kept: the history
    // before it is dropped and lostAction() names it.
    void end(const Scene& document, HistoryCursor cursor);
    void end(const FrameSequence& document, HistoryCursor cursor);
    // The next change opens a new step even with the key of the last one.
    void closeStep() { open_ = false; }

    bool canUndo() const { return applied_ > 0; }
    bool canRedo() const { return applied_ < steps_.size(); }
    // The actions undo and redo would take back or bring back; -1 for none.
    std::int32_t undoAction() const { return canUndo() ? steps_[applied_ - 1].action : -1; }
    std::int32_t redoAction() const { return canRedo() ? steps_[applied_].action : -1; }
    // The steps undo and redo would take: after an undo, redoStep() is the
    // one it took back; after a redo, undoStep() the one it brought back.
    const HistoryStep& undoStep() const { return steps_[applied_ - 1]; }
    const HistoryStep& redoStep() const { return steps_[applied_]; }
    // The change that cut off the history before it; -1 when none did, or
    // when older steps have been dropped since.
    std::int32_t lostAction() const { return lostAction_; }

    // Each returns 0 and the cursor to restore, or -1 when there is nothing
    // to do or the document no longer matches the step.
    int undo(Scene& document, HistoryCursor* cursor);
    int redo(Scene& document, HistoryCursor* cursor);
    int undo(FrameSequence& document, HistoryCursor* cursor);
    int redo(FrameSequence& document, HistoryCursor* cursor);

    // The document as it is now is the one last loaded or saved.
    void markSaved();
    bool changedSinceSaved() const { return savedAt_ != std::int64_t(applied_); }

    std::size_t bytes() const { return bytes_; }
    std::size_t stepCount() const { return steps_.size(); }
    // Forgets every step; the document counts as unchanged.
    void clear();

    // What the history reads of a document and puts back into it: a scene,
    // or a plain animation as one figure without placements.
    struct Document {
        const Scene* scene = nullptr;
        const FrameSequence* sequence = nullptr;
        Scene* editableScene = nullptr;
        FrameSequence* editableSequence = nullptr;

        std::int32_t figures() const { return scene != nullptr ? scene->figureCount() : 1; }
        std::int32_t count() const { return scene != nullptr ? scene->count() : sequence->count(); }
        const Frame& frameAt(std::int32_t figure, std::int32_t i) const {
            return scene != nullptr ? scene->frameAt(figure, i) : sequence->frameAt(i);
        }
        Placement placementAt(std::int32_t figure, std::int32_t i) const {
            return scene != nullptr ? scene->placementAt(figure, i) : Placement{};
        }
    };

private:
    std::size_t costOf(std::int32_t frames) const;
    static Document readOnly(const Scene& scene);
    static Document readOnly(const FrameSequence& sequence);
    static Document editable(Scene& scene);
    static Document editable(FrameSequence& sequence);
    void beginOn(const Document& document, std::int32_t action, std::int32_t first, std::int32_t removed,
                 HistoryCursor cursor, ChangeKey key, FigureSpan figures);
    void endOn(const Document& document, HistoryCursor cursor);
    void endFigureChange(const Document& document, HistoryCursor cursor);
    void keepPending(std::int32_t held, HistoryCursor cursor, std::size_t cost);
    int moveOn(const Document& document, bool back, HistoryCursor* cursor);
    int swapSides(HistoryStep& step, const Document& document);
    int swapFigure(HistoryStep& step, const Document& document);
    static void swapRun(HistoryStep& step, const Document& document);
    void dropRedoSteps();
    void dropOldest();
    void dropAll(std::int32_t lostAction);

    std::deque<HistoryStep> steps_;
    std::size_t applied_ = 0;       // steps_[0, applied_) are in the document
    std::size_t bytes_ = 0;
    std::size_t byteLimit_;
    std::int64_t savedAt_ = 0;      // applied_ when saved; -1 once no longer reachable
    std::int32_t lostAction_ = -1;
    bool open_ = false;             // steps_.back() takes changes of openKey_
    ChangeKey openKey_;

    // The change between begin and end.
    int depth_ = 0;
    HistoryStep pending_;
    ChangeKey pendingKey_;
    std::int32_t countBefore_ = 0;
    std::vector<FigureLook> looksBefore_;
    std::int32_t removed_ = 0;
    FigureSpan figureSpan_;
    bool merging_ = false;
    bool tooLarge_ = false;
    bool invalid_ = false;
};
