// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/edit_history.h"

#include "pose/float_bits.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using Document = EditHistory::Document;

// Every figure's run, figure after figure.
std::vector<StoredFrame> storedRun(const Document& document, std::int32_t first, std::int32_t count) {
    // Frame i of figure f lands at f * count + (i - first): with 2 figures and 3 frames, the last
    // frame of figure 1 is at 5. The code that compares or restores a run walks it in this same
    // order.
    std::vector<StoredFrame> run;
    run.reserve(std::size_t(count) * std::size_t(document.figures()));
    for (std::int32_t f = 0; f < document.figures(); ++f) {
        for (std::int32_t i = first; i < first + count; ++i) run.push_back(storedFieldsOf(document.frameAt(f, i)));
    }
    return run;
}

// Every bit zero is blank: a -0 is kept, so that undo gives it back as it was.
bool anyPlaced(const Document& document, std::int32_t first, std::int32_t count, std::int32_t skipped = -1) {
    for (std::int32_t f = 0; f < document.figures(); ++f) {
        if (f == skipped) continue;
        for (std::int32_t i = first; i < first + count; ++i) {
            if (!isBlankPlacement(document.placementAt(f, i))) return true;
        }
    }
    return false;
}

// As storedRun, or nothing when every placement of the run is blank.
std::vector<Placement> placementRun(const Document& document, std::int32_t first, std::int32_t count) {
    // An empty result stands for a run of blank placements and saves their memory, so readers must
    // test for empty before they index by frame.
    std::vector<Placement> run;
    if (!anyPlaced(document, first, count)) return run;
    run.reserve(std::size_t(count) * std::size_t(document.figures()));
    for (std::int32_t f = 0; f < document.figures(); ++f) {
        for (std::int32_t i = first; i < first + count; ++i) run.push_back(document.placementAt(f, i));
    }
    return run;
}

// A plain sequence has no looks. Its lists before and after a change are both empty, so endOn
// never takes it for a change of figures.
std::vector<FigureLook> looksOf(const Document& document) {
    std::vector<FigureLook> looks;
    if (document.scene == nullptr) return looks;
    for (std::int32_t f = 0; f < document.figures(); ++f) {
        looks.push_back({document.scene->name(f), document.scene->colour(f)});
    }
    return looks;
}

bool sameLooks(const std::vector<FigureLook>& a, const std::vector<FigureLook>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].name != b[k].name || a[k].colour != b[k].colour) return false;
    }
    return true;
}

// The looks of `more` are those of `fewer` with one more at `index`.
bool sameLooksBut(const std::vector<FigureLook>& more, std::int32_t index, const std::vector<FigureLook>& fewer) {
    // With looks A, B, C in `more`, index 1 and A, C in `fewer`, k = 0 compares A with A and k = 1
    // skips B to compare C with C.
    if (more.size() != fewer.size() + 1 || index < 0 || std::size_t(index) >= more.size()) return false;
    for (std::size_t k = 0; k < fewer.size(); ++k) {
        const FigureLook& look = more[k < std::size_t(index) ? k : k + 1];
        if (look.name != fewer[k].name || look.colour != fewer[k].colour) return false;
    }
    return true;
}

// A change of one figure names a figure the scene has (or, for an added one,
// a place for it) and replaces no frames.
bool fitsFigureChange(const Document& document, std::int32_t removed, FigureSpan figures) {
    // An added figure may take the index just past the last one, which appends it. A removal needs
    // an existing index and must leave at least one figure. Naming both an addition and a removal
    // is refused.
    if (document.scene == nullptr || removed != 0 || (figures.added >= 0 && figures.removed >= 0)) return false;
    if (figures.added >= 0) return figures.added <= document.figures() && document.figures() < kMaxFigures;
    return figures.removed < document.figures() && document.figures() > 1;
}

// Compares bits rather than values, so 0 and -0 differ here just as they do in anyPlaced.
bool samePlacement(const Placement& a, const Placement& b) {
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z) &&
           bitsOf(a.facing) == bitsOf(b.facing);
}

// Tells whether the document still holds what the step copied. The run's length comes from the
// copy itself, so an empty copy compares as equal; endOn has to rule out a copy that was skipped
// for its size.
bool sameRun(const Document& document, std::int32_t first, const HistoryStep& step) {
    const std::int32_t count = document.figures() == 0 ? 0 : std::int32_t(step.other.size()) / document.figures();
    std::size_t k = 0;
    for (std::int32_t f = 0; f < document.figures(); ++f) {
        for (std::int32_t i = first; i < first + count; ++i, ++k) {
            if (!step.other[k].sameAs(document.frameAt(f, i))) return false;
            const Placement held = step.otherPlacements.empty() ? Placement{} : step.otherPlacements[k];
            if (!samePlacement(held, document.placementAt(f, i))) return false;
        }
    }
    return true;
}

}  // namespace

EditHistory::Document EditHistory::readOnly(const Scene& scene) {
    Document document;
    document.scene = &scene;
    return document;
}

EditHistory::Document EditHistory::readOnly(const FrameSequence& sequence) {
    Document document;
    document.sequence = &sequence;
    return document;
}

// Sets the reading pointer as well as the writing one, because a swap reads the present side
// through the first before it writes the other through the second.
EditHistory::Document EditHistory::editable(Scene& scene) {
    Document document = readOnly(scene);
    document.editableScene = &scene;
    return document;
}

EditHistory::Document EditHistory::editable(FrameSequence& sequence) {
    Document document = readOnly(sequence);
    document.editableSequence = &sequence;
    return document;
}

// Covers the step and its frames only; placements, looks and a whole figure are added by the
// callers.
std::size_t EditHistory::costOf(std::int32_t frames) const {
    return sizeof(HistoryStep) + std::size_t(frames) * sizeof(StoredFrame);
}

void EditHistory::begin(const Scene& document, std::int32_t action, std::int32_t first, std::int32_t removed,
                        HistoryCursor cursor, ChangeKey key, FigureSpan figures) {
    beginOn(readOnly(document), action, first, removed, cursor, key, figures);
}

void EditHistory::begin(const FrameSequence& document, std::int32_t action, std::int32_t first,
                        std::int32_t removed, HistoryCursor cursor, ChangeKey key) {
    beginOn(readOnly(document), action, first, removed, cursor, key, {});
}

void EditHistory::end(const Scene& document, HistoryCursor cursor) { endOn(readOnly(document), cursor); }

void EditHistory::end(const FrameSequence& document, HistoryCursor cursor) { endOn(readOnly(document), cursor); }

int EditHistory::undo(Scene& document, HistoryCursor* cursor) { return moveOn(editable(document), true, cursor); }

int EditHistory::redo(Scene& document, HistoryCursor* cursor) { return moveOn(editable(document), false, cursor); }

int EditHistory::undo(FrameSequence& document, HistoryCursor* cursor) {
    return moveOn(editable(document), true, cursor);
}

int EditHistory::redo(FrameSequence& document, HistoryCursor* cursor) {
    return moveOn(editable(document), false, cursor);
}

void EditHistory::beginOn(const Document& document, std::int32_t action, std::int32_t first,
                          std::int32_t removed, HistoryCursor cursor, ChangeKey key, FigureSpan figures) {
    // Only the outermost begin records. Nested ones just count, so each begin needs its own end
    // before a step is kept or undo works again.
    if (depth_++ > 0) return;
    countBefore_ = document.count();
    looksBefore_ = looksOf(document);
    pendingKey_ = key;
    removed_ = removed;
    figureSpan_ = figures;
    const bool oneFigure = figures.added >= 0 || figures.removed >= 0;
    // Subtracting removed from the count, rather than adding it to first, keeps a huge first from
    // overflowing.
    invalid_ = first < 0 || removed < 0 || first > countBefore_ - removed ||
               (oneFigure && !fitsFigureChange(document, removed, figures));
    // The change joins the last step when it comes from the same control and action, on the same
    // frames, with nothing to redo. That step already holds the content from before the run, so a
    // drag through A, B, C and D undoes straight to A. A negative control never merges.
    merging_ = !invalid_ && !oneFigure && open_ && key.control >= 0 && key == openKey_ && !canRedo() &&
               !steps_.empty() && steps_.back().action == action && steps_.back().first == first && steps_.back().held == removed;
    // This closes the run even if the change turns out to alter nothing, so the next change starts
    // a step of its own.
    if (!merging_) open_ = false;
    // A document too large to keep is not copied only to be thrown away.
    tooLarge_ = !invalid_ && costOf(removed * document.figures()) > byteLimit_;
    pending_ = HistoryStep{};
    pending_.action = action;
    pending_.first = first;
    pending_.before = cursor;
    if (!invalid_ && !merging_ && !tooLarge_) {
        pending_.other = storedRun(document, first, removed);
        pending_.otherPlacements = placementRun(document, first, removed);
    }
    // An added figure leaves `stored` empty: it will be in the document after the change, and
    // swapFigure takes it out on undo.
    if (invalid_ || !oneFigure) return;
    pending_.figure = std::make_unique<StepFigure>();
    pending_.figure->index = figures.added >= 0 ? figures.added : figures.removed;
    if (figures.removed < 0) return;
    // The figure that goes is kept whole, unless it is too large to keep.
    tooLarge_ = sizeof(HistoryStep) + storedCostOf(*document.scene, figures.removed) > byteLimit_;
    if (tooLarge_) return;
    // The copy has to be taken here, since by the matching end the figure is gone from the scene.
    // `held` says that the step, not the document, has the figure.
    pending_.figure->stored = storedFigureOf(*document.scene, figures.removed);
    pending_.figure->held = true;
}

void EditHistory::endOn(const Document& document, HistoryCursor cursor) {
    // An end without a begin is ignored, and an inner end only lowers the count.
    if (depth_ == 0 || --depth_ > 0) return;
    // Only the cursor to return to on redo moves on. The older content and the cost stay, and the
    // run remains open for the next change.
    if (merging_) {
        steps_.back().after = cursor;
        return;
    }
    if (figureSpan_.added >= 0 || figureSpan_.removed >= 0) {
        endFigureChange(document, cursor);
        return;
    }
    // The frames now standing where the removed ones were. If 3 of 10 frames were replaced and the
    // document now has 12, that is 3 + 12 - 10 = 5. A negative result means that more frames went
    // than begin announced.
    const std::int32_t inserted = removed_ + document.count() - countBefore_;
    const bool refigured = !sameLooks(looksBefore_, looksOf(document));
    // Other figures have other frames: only a change of every frame can hold them.
    const bool whole = pending_.first == 0 && removed_ == countBefore_ && inserted == document.count();
    // The same figures under other names or colours need no frames.
    const bool looksOnly = refigured && removed_ == 0 && inserted == 0 &&
                           looksBefore_.size() == std::size_t(document.figures());
    // Such a change cannot be expressed as a step, and older steps would no longer match the
    // document, so the whole history goes.
    if (invalid_ || inserted < 0 || (refigured && !whole && !looksOnly)) {
        dropAll(-1);
        return;
    }
    // A change without effect keeps no step and leaves the redo steps alone. The tooLarge_ test is
    // needed because the skipped copy is empty and sameRun would call it equal.
    if (!tooLarge_ && !refigured && inserted == removed_ && sameRun(document, pending_.first, pending_)) return;

    dropRedoSteps();
    // The removed frames belonged to the figures from before the change, so their number comes
    // from looksBefore_, which must not be moved away until this is done.
    const std::int32_t before = removed_ * std::int32_t(refigured ? looksBefore_.size() : document.figures());
    // Undo and redo trade frames between step and document without updating the cost, so the
    // larger side is charged from the start. When 2 frames of one figure become 5, the step holds
    // 2 now but 5 after an undo, and 5 are charged.
    const std::int32_t largerSide = std::max(before, inserted * document.figures());
    const bool placed = !pending_.otherPlacements.empty() || anyPlaced(document, pending_.first, inserted);
    const std::size_t cost = costOf(largerSide) + (placed ? std::size_t(largerSide) * sizeof(Placement) : 0) +
                             (looksOnly ? looksBefore_.size() * sizeof(FigureLook) : 0);
    // Steps before an unrecorded change cannot be undone past it, so they go too, and the action
    // is noted as lost.
    if (tooLarge_ || cost > byteLimit_) {
        dropAll(pending_.action);
        return;
    }
    // A filled otherLooks is what tells swapSides that the figures or their looks changed.
    if (refigured) pending_.otherLooks = std::move(looksBefore_);
    keepPending(inserted, cursor, cost);
}

void EditHistory::endFigureChange(const Document& document, HistoryCursor cursor) {
    if (invalid_) {
        dropAll(-1);
        return;
    }
    // fitsFigureChange allowed no removed frames, so growth in the count is the number inserted.
    const std::int32_t inserted = document.count() - countBefore_;
    const std::vector<FigureLook> looks = looksOf(document);
    const bool adds = figureSpan_.added >= 0;
    const std::int32_t index = pending_.figure->index;
    // Every other figure keeps its place, name and colour.
    const bool oneFigure = adds ? sameLooksBut(looks, index, looksBefore_) : sameLooksBut(looksBefore_, index, looks);
    if (inserted < 0 || !oneFigure) {
        dropAll(-1);
        return;
    }
    dropRedoSteps();
    // The frames inserted on the figures both sides have, and the figure.
    const std::int32_t runFrames = inserted * (document.figures() - (adds ? 1 : 0));
    const bool runPlaced = anyPlaced(document, pending_.first, inserted, adds ? index : -1);
    // An added figure is charged now although the step stores it only after an undo.
    const std::size_t figureCost =
        sizeof(StepFigure) + (adds ? storedCostOf(*document.scene, index) : pending_.figure->stored.cost());
    const std::size_t cost =
        costOf(runFrames) + (runPlaced ? std::size_t(runFrames) * sizeof(Placement) : 0) + figureCost;
    if (tooLarge_ || cost > byteLimit_) {
        dropAll(pending_.action);
        return;
    }
    keepPending(inserted, cursor, cost);
}

// Expects the redo steps to be gone, so that the new step lands at index applied_ and the count
// then takes it in.
void EditHistory::keepPending(std::int32_t held, HistoryCursor cursor, std::size_t cost) {
    pending_.held = held;
    pending_.after = cursor;
    pending_.cost = cost;
    steps_.push_back(std::move(pending_));
    ++applied_;
    // The callers have checked that this step alone fits the limit, so trimming from the front
    // stops before it reaches the new step.
    bytes_ += cost;
    while (bytes_ > byteLimit_) dropOldest();
    open_ = pendingKey_.control >= 0;
    openKey_ = pendingKey_;
}

// Steps below applied_ can be undone, the rest redone: with 5 steps and applied_ 3, undo takes
// steps_[2] and redo steps_[3]. Both swap the step in place and only move applied_. Neither works
// between begin and end.
int EditHistory::moveOn(const Document& document, bool back, HistoryCursor* cursor) {
    if ((back ? !canUndo() : !canRedo()) || depth_ > 0) return -1;
    HistoryStep& step = steps_[back ? applied_ - 1 : applied_];
    // A failed swap has emptied steps_, so `step` must not be touched after it.
    if (swapSides(step, document) != 0) return -1;
    if (back) {
        --applied_;
    } else {
        ++applied_;
    }
    open_ = false;
    if (cursor != nullptr) *cursor = back ? step.before : step.after;
    return 0;
}

void EditHistory::markSaved() {
    // The saved state is remembered as a number of applied steps, so undo and redo can leave it
    // and come back to it.
    savedAt_ = std::int64_t(applied_);
    // A run that went on would change the saved state's own step.
    open_ = false;
}

void EditHistory::clear() {
    dropAll(-1);
    // Has to follow dropAll, which sets -1: 0 with no steps applied makes the present document the
    // saved state.
    savedAt_ = 0;
}

// Exchanges the content in the step with that in the document, so one routine serves undo and
// redo. `held` counts the frames now in the document and `other` has the absent side: after 2
// frames became 5, held is 5 and other has 2; an undo turns that round.
int EditHistory::swapSides(HistoryStep& step, const Document& document) {
    if (step.figure != nullptr) return swapFigure(step, document);
    const bool refigured = !step.otherLooks.empty();
    const std::int32_t figures = refigured ? std::int32_t(step.otherLooks.size()) : document.figures();
    const bool looksOnly = refigured && step.held == 0 && step.other.empty() && figures == document.figures();
    // Checked before anything is written, so a document that no longer fits the step is left as it
    // is and only the history is lost.
    if (step.first + step.held > document.count() || (refigured && document.editableScene == nullptr) ||
        (refigured && !looksOnly && (step.first != 0 || step.held != document.count()))) {
        dropAll(-1);
        return -1;
    }
    if (looksOnly) {
        std::vector<FigureLook> presentLooks = looksOf(document);
        for (std::int32_t f = 0; f < figures; ++f) {
            const FigureLook& look = step.otherLooks[std::size_t(f)];
            document.editableScene->restoreLook(f, look.name, look.colour);
        }
        step.otherLooks = std::move(presentLooks);
        return 0;
    }
    if (!refigured) {
        swapRun(step, document);
        return 0;
    }
    // All three copies of the present side must be taken before the scene is replaced as a whole
    // below.
    std::vector<StoredFrame> present = storedRun(document, step.first, step.held);
    std::vector<Placement> presentPlacements = placementRun(document, step.first, step.held);
    std::vector<FigureLook> presentLooks = looksOf(document);
    // `other` was recorded with the figures being restored, so their number divides it, not the
    // document's: 12 frames under 3 looks are 4 for each figure.
    const std::int32_t restored = std::int32_t(step.other.size()) / figures;
    std::vector<SceneFigure> figuresBack(static_cast<std::size_t>(figures));
    std::size_t k = 0;
    for (std::int32_t f = 0; f < figures; ++f) {
        SceneFigure& figure = figuresBack[std::size_t(f)];
        figure.name = step.otherLooks[std::size_t(f)].name;
        figure.colour = step.otherLooks[std::size_t(f)].colour;
        for (std::int32_t i = 0; i < restored; ++i, ++k) {
            figure.poses.append(frameFrom(step.other[k]));
            figure.placements.push_back(step.otherPlacements.empty() ? Placement{} : step.otherPlacements[k]);
        }
        joinBlendFrame(figure.poses);
    }
    *document.editableScene = Scene::ofFigures(std::move(figuresBack));
    step.otherLooks = std::move(presentLooks);
    step.held = restored;
    step.other = std::move(present);
    step.otherPlacements = std::move(presentPlacements);
    return 0;
}

int EditHistory::swapFigure(HistoryStep& step, const Document& document) {
    Scene* scene = document.editableScene;
    StepFigure& figure = *step.figure;
    const std::int32_t figures = scene != nullptr ? scene->figureCount() : 0;
    // The run covers the figures both sides have.
    const std::int32_t shared = figure.held ? figures : figures - 1;
    const std::int32_t count = scene != nullptr ? scene->count() : 0;
    // The last condition compares lengths after the run is swapped: if the scene has 10 frames,
    // none held, and `other` restores 2 for each shared figure, the stored figure must have 12.
    const bool fits = scene != nullptr && shared >= 1 && shared < kMaxFigures && figure.index <= shared &&
                      step.first + step.held <= count && step.other.size() % std::size_t(shared) == 0 &&
                      (!figure.held || std::size_t(count - step.held) + step.other.size() / std::size_t(shared) ==
                                           figure.stored.frames.size());
    if (!fits) {
        dropAll(-1);
        return -1;
    }
    // The two branches mirror each other so that swapRun meets only the shared figures. Going in,
    // the run first gives the scene the figure's length; coming out, the figure is copied at full
    // length before the run changes it.
    if (figure.held) {
        swapRun(step, document);
        scene->insertFigure(figure.index, figureFrom(figure.stored));
        figure.stored = StoredFigure{};
    } else {
        figure.stored = storedFigureOf(*scene, figure.index);
        scene->removeFigure(figure.index);
        swapRun(step, document);
    }
    figure.held = !figure.held;
    return 0;
}

void EditHistory::swapRun(HistoryStep& step, const Document& document) {
    // Adding or removing a figure without a change of length leaves nothing to swap here.
    if (step.held == 0 && step.other.empty()) return;
    std::vector<StoredFrame> present = storedRun(document, step.first, step.held);
    std::vector<Placement> presentPlacements = placementRun(document, step.first, step.held);
    const std::int32_t figures = document.figures();
    const std::int32_t restored = std::int32_t(step.other.size()) / figures;
    auto placementOf = [&](std::size_t k) { return step.otherPlacements.empty() ? Placement{} : step.otherPlacements[k]; };
    if (document.editableScene != nullptr) {
        Scene& scene = *document.editableScene;
        // Puts the right number of blank frames in place first, so that the loops can fill them by
        // index.
        scene.replaceWithBlank(step.first, step.held, restored);
        std::size_t k = 0;
        for (std::int32_t f = 0; f < figures; ++f) {
            for (std::int32_t i = 0; i < restored; ++i, ++k) {
                scene.restoreFrame(f, step.first + i, frameFrom(step.other[k]));
                scene.setPlacement(f, step.first + i, placementOf(k));
            }
        }
    } else {
        // A plain sequence is a single figure, so i indexes the copy directly, and placements are
        // not written.
        FrameSequence& sequence = *document.editableSequence;
        sequence.replaceWithBlank(step.first, step.held, restored);
        for (std::int32_t i = 0; i < restored; ++i) sequence.assignAt(step.first + i, frameFrom(step.other[std::size_t(i)]));
    }
    // The step takes the present side only now, because the loops above were still reading the
    // other one.
    step.held = restored;
    step.other = std::move(present);
    step.otherPlacements = std::move(presentPlacements);
}

void EditHistory::dropRedoSteps() {
    while (canRedo()) {
        bytes_ -= steps_.back().cost;
        steps_.pop_back();
    }
    // If the document was saved at 5 steps, undone to 3 and then changed, the saved state lay
    // among the dropped steps. It becomes -1, which no count of applied steps equals.
    if (savedAt_ > std::int64_t(applied_)) savedAt_ = -1;
}

// Needs at least one applied step, which keepPending has just counted in.
void EditHistory::dropOldest() {
    bytes_ -= steps_.front().cost;
    steps_.pop_front();
    --applied_;
    // Positions shift down by one, so 3 becomes 2. A state saved before the dropped step, at 0,
    // can no longer be reached by undo and becomes -1.
    savedAt_ = savedAt_ > 0 ? savedAt_ - 1 : -1;
    lostAction_ = -1;
}

// Leaves the document itself alone. No saved state remains to return to, and closing the run keeps
// a later change from merging into a step that is gone.
void EditHistory::dropAll(std::int32_t lostAction) {
    steps_.clear();
    applied_ = 0;
    bytes_ = 0;
    savedAt_ = -1;
    lostAction_ = lostAction;
    open_ = false;
}
