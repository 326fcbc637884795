// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/edit_history.h"

#include <algorithm>
#include <utility>

namespace {

// Records document changes as runs of frames that undo and redo trade with the document. begin
// copies the frames about to be replaced, the caller changes the document, and end works out from
// the new count how many frames took their place and pushes the step. undo and redo hand the step
// on their side of applied_ to swapSides, which exchanges the two runs. bytes_ stays the sum of
// the costs of the steps held.
std::vector<StoredFrame> storedRun(const FrameSequence& document, std::int32_t first, std::int32_t count) {
    std::vector<StoredFrame> run;
    run.reserve(std::size_t(count));
    for (std::int32_t i = first; i < first + count; ++i) run.push_back(storedFieldsOf(document.frameAt(i)));
    return run;
}

bool sameRun(const FrameSequence& document, std::int32_t first, const std::vector<StoredFrame>& run) {
    for (std::size_t k = 0; k < run.size(); ++k) {
        if (!run[k].sameAs(document.frameAt(first + std::int32_t(k)))) return false;
    }
    return true;
}

}  // namespace

std::size_t EditHistory::costOf(std::int32_t frames) const {
    return sizeof(HistoryStep) + std::size_t(frames) * sizeof(StoredFrame);
}

void EditHistory::begin(const FrameSequence& document, std::int32_t action, std::int32_t first,
                        std::int32_t removed, HistoryCursor cursor, ChangeKey key) {
    if (depth_++ > 0) return;
    countBefore_ = document.count();
    pendingKey_ = key;
    removed_ = removed;
    // Subtracting on the right keeps first + removed from overflowing. With 10 frames, first 9 and
    // removed 2 give 9 > 8, so the change is invalid and end forgets the history.
    invalid_ = first < 0 || removed < 0 || first > countBefore_ - removed;
    // The newest step must cover the same frames: its other side already holds what stood there
    // before the run began, so no new copy is taken and end updates only the cursor.
    merging_ = !invalid_ && open_ && key.control >= 0 && key == openKey_ && !canRedo() && !steps_.empty() &&
               steps_.back().action == action && steps_.back().first == first && steps_.back().held == removed;
    if (!merging_) open_ = false;
    // A document too large to keep is not copied only to be thrown away.
    tooLarge_ = !invalid_ && costOf(removed) > byteLimit_;
    pending_ = HistoryStep{};
    pending_.action = action;
    pending_.first = first;
    pending_.before = cursor;
    if (!invalid_ && !merging_ && !tooLarge_) pending_.other = storedRun(document, first, removed);
}

void EditHistory::end(const FrameSequence& document, HistoryCursor cursor) {
    if (depth_ == 0 || --depth_ > 0) return;
    if (merging_) {
        steps_.back().after = cursor;
        return;
    }
    // Replacing 2 frames while the count goes from 10 to 13 gives 2 + 13 - 10 = 5.
    const std::int32_t inserted = removed_ + document.count() - countBefore_;
    if (invalid_ || inserted < 0) {
        dropAll(-1);
        return;
    }
    // Returning before dropRedoSteps keeps the redo steps when nothing changed. A change that is
    // too large skips the test, because its empty pending_.other would match anything.
    if (!tooLarge_ && inserted == removed_ && sameRun(document, pending_.first, pending_.other)) return;

    dropRedoSteps();
    // The larger side is charged because undo and redo swap the sides: an appended frame costs one
    // frame although other is empty until it is undone.
    const std::size_t cost = costOf(std::max(removed_, inserted));
    if (tooLarge_ || cost > byteLimit_) {
        dropAll(pending_.action);
        return;
    }
    pending_.held = inserted;
    pending_.after = cursor;
    pending_.cost = cost;
    steps_.push_back(std::move(pending_));
    ++applied_;
    bytes_ += cost;
    while (bytes_ > byteLimit_) dropOldest();
    open_ = pendingKey_.control >= 0;
    openKey_ = pendingKey_;
}

int EditHistory::undo(FrameSequence& document, HistoryCursor* cursor) {
    if (!canUndo() || depth_ > 0) return -1;
    HistoryStep& step = steps_[applied_ - 1];
    // On failure swapSides has emptied steps_, so step must not be used after it.
    if (swapSides(step, document) != 0) return -1;
    --applied_;
    open_ = false;
    if (cursor != nullptr) *cursor = step.before;
    return 0;
}

int EditHistory::redo(FrameSequence& document, HistoryCursor* cursor) {
    if (!canRedo() || depth_ > 0) return -1;
    HistoryStep& step = steps_[applied_];
    if (swapSides(step, document) != 0) return -1;
    ++applied_;
    open_ = false;
    if (cursor != nullptr) *cursor = step.after;
    return 0;
}

void EditHistory::markSaved() {
    savedAt_ = std::int64_t(applied_);
    // A run that went on would change the saved state's own step.
    open_ = false;
}

void EditHistory::clear() {
    dropAll(-1);
    savedAt_ = 0;
}

int EditHistory::swapSides(HistoryStep& step, FrameSequence& document) {
    if (step.first + step.held > document.count()) {
        dropAll(-1);
        return -1;
    }
    std::vector<StoredFrame> present = storedRun(document, step.first, step.held);
    const std::int32_t restored = std::int32_t(step.other.size());
    document.replaceWithBlank(step.first, step.held, restored);
    for (std::int32_t k = 0; k < restored; ++k) document.assignAt(step.first + k, frameFrom(step.other[k]));
    step.held = restored;
    step.other = std::move(present);
    return 0;
}

void EditHistory::dropRedoSteps() {
    while (canRedo()) {
        bytes_ -= steps_.back().cost;
        steps_.pop_back();
    }
    if (savedAt_ > std::int64_t(applied_)) savedAt_ = -1;
}

void EditHistory::dropOldest() {
    bytes_ -= steps_.front().cost;
    steps_.pop_front();
    --applied_;
    // Positions shift down with the front step gone: 3 becomes 2, but 0, the state before that
    // step, can no longer be reached.
    savedAt_ = savedAt_ > 0 ? savedAt_ - 1 : -1;
    lostAction_ = -1;
}

void EditHistory::dropAll(std::int32_t lostAction) {
    steps_.clear();
    applied_ = 0;
    bytes_ = 0;
    savedAt_ = -1;
    lostAction_ = lostAction;
    open_ = false;
}
