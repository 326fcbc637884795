// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/edit_history.h"

#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Frames told apart by every stored field, with the rig's hierarchy.
FrameSequence documentOf(int count) {
    // Seeds run from 1 to count, so documentOf(4) is built from 1, 2, 3 and 4. The changes in
    // kChanges take seeds from 20 up, which keeps a pasted or loaded frame apart from the ones it
    // replaces.
    FrameSequence document;
    for (int i = 0; i < count; ++i) document.append(distinctPose(float(i + 1)));
    document.rebuildHierarchy(kLimbParents);
    return document;
}

// Taken before a change and again after it, these snapshots are what holds() compares the document
// with once a step is undone or redone.
std::vector<StoredFrame> storedOf(const FrameSequence& document) {
    std::vector<StoredFrame> stored;
    for (const Frame& frame : document.allFrames()) stored.push_back(storedFieldsOf(frame));
    return stored;
}

// Bit for bit, NaNs and -0 included, and the order of the frames.
::testing::AssertionResult holds(const FrameSequence& document, const std::vector<StoredFrame>& expected) {
    // The count goes first: it catches surplus frames, which the loop would not visit, and keeps
    // frameAt inside the document when frames are missing.
    if (document.count() != std::int32_t(expected.size())) {
        return ::testing::AssertionFailure() << document.count() << " frames, expected " << expected.size();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!expected[i].sameAs(document.frameAt(std::int32_t(i)))) {
            return ::testing::AssertionFailure() << "frame " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// What a loaded document has besides its stored values: the hierarchy and
// orientations derived from them, and the interval sum.
::testing::AssertionResult derivedValuesRebuilt(const FrameSequence& document) {
    // 64 bits wide, so that adding up 32-bit intervals cannot overflow.
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < document.count(); ++i) {
        // A copy is derived afresh from the stored angles and compared with what the document
        // holds. An undo that put the angles back but left old orientations or child lists would
        // pass holds() and fail here.
        Frame rebuilt = document.frameAt(i);
        rebuildHierarchy(rebuilt, kLimbParents);
        for (int k = 0; k < kLimbCount; ++k) {
            const Limb& held = document.frameAt(i).limbs[k];
            if (held.parent != rebuilt.limbs[k].parent || held.children != rebuilt.limbs[k].children ||
                !sameComponents(held.orientation, rebuilt.limbs[k].orientation)) {
                return ::testing::AssertionFailure() << "frame " << i << " limb " << kLimbNames[k];
            }
        }
        // An interval leads from one frame to the next, so the last frame's is left out: four
        // frames add up three intervals.
        if (i < document.count() - 1) sum += document.interval(i);
    }
    if (document.totalDuration() != sum) return ::testing::AssertionFailure() << "interval sum " << document.totalDuration();
    return ::testing::AssertionSuccess();
}

// A test case's name without the spaces.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    // Test names may not contain spaces, so "delete the last" becomes "deletethelast". Names
    // within one table must still differ after this, since duplicates are refused.
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // isalnum is undefined for negative values other than EOF, which a plain char can hold;
        // hence the cast.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
}

// One recorded change, as a panel handler makes it.
struct Change {
    const char* name;
    // first and removed describe the range as it is before the change. A removed of 0 means an
    // insertion at first, which may then equal the frame count, as in "new frame".
    std::int32_t first;
    std::int32_t removed;
    std::function<void(FrameSequence&)> apply;
    // The cursor that redo must hand back; undo hands back the one given to begin.
    HistoryCursor after;
};

// The indices fit the four-frame document the test builds. After "delete the last" three frames
// remain, so its cursor moves to frame 2.
const Change kChanges[] = {
    {"limb angle with its children", 2, 1,
     [](FrameSequence& d) { d.adjustLimb(2, TORSO, 0.25f, 0, 0, 0, 1); }, {2, TORSO}},
    {"limb length", 0, 1, [](FrameSequence& d) { d.adjustLimb(0, FEETL, 0, 0, 0, 0.5f, 0); }, {0, FEETL}},
    {"interval", 3, 1, [](FrameSequence& d) { d.setInterval(3, 9000); }, {3, NECK}},
    {"frequency and easing", 1, 1,
     [](FrameSequence& d) {
         // Two setters between one begin and one end have to come back with a single undo.
         d.setFrequency(1, 7);
         d.setEasing(1, 200);
     },
     {1, NECK}},
    {"paste", 1, 1, [](FrameSequence& d) { d.assignAt(1, distinctPose(40.0f)); }, {1, NECK}},
    {"delete inside", 1, 1, [](FrameSequence& d) { d.eraseAt(1); }, {1, NECK}},
    {"delete the last", 3, 1, [](FrameSequence& d) { d.eraseAt(3); }, {2, NECK}},
    {"new frame", 4, 0,
     [](FrameSequence& d) {
         // The append has to come first, because index 4 exists only after it.
         d.appendCopyOfLast();
         d.setInterval(4, 500);
     },
     {4, NECK}},
    {"duplicate", 2, 0, [](FrameSequence& d) { d.insertAt(2, d.frameAt(1)); }, {2, NECK}},
    {"load of more frames", 0, 4,
     [](FrameSequence& d) {
         // Six frames take the place of four. Neither begin nor end is told the new count, so the
         // history has to work it out from the document itself.
         FrameList loaded;
         for (int i = 0; i < 6; ++i) loaded.push_back(distinctPose(float(20 + i)));
         d.assignAll(loaded);
         d.rebuildHierarchy(kLimbParents);
     },
     {3, NECK}},
    {"load of one frame", 0, 4,
     [](FrameSequence& d) {
         d.assignAll({distinctPose(30.0f)});
         d.rebuildHierarchy(kLimbParents);
     },
     {0, NECK}},
};

// GoogleTest finds this overload by argument type and prints the case's name in failures, instead
// of the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class EveryChange : public ::testing::TestWithParam<Change> {};

// Runs undo, redo and undo again on one recorded change. The second undo shows that a redo leaves
// the step fit to be taken back once more.
TEST_P(EveryChange, UndoAndRedoRestoreTheStoredValuesAndTheCursor) {
    const Change& change = GetParam();
    FrameSequence document = documentOf(4);
    const std::vector<StoredFrame> before = storedOf(document);
    const HistoryCursor cursorBefore{3, NECK};
    EditHistory history;

    // begin must run before the change, while the old frames are still there to be kept. The
    // action 5 has to come back from undoAction now and from redoAction after the undo.
    history.begin(document, 5, change.first, change.removed, cursorBefore);
    change.apply(document);
    history.end(document, change.after);
    const std::vector<StoredFrame> after = storedOf(document);
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(history.undoAction(), 5);

    // The transition that starts where the step does must be prepared anew.
    auto prepareWhereTheStepStarts = [&] {
        // The clamp covers steps at the end of the document. For "delete the last", first is 3 but
        // three frames remain, so transition 2 is prepared; the undo puts frame 3 back behind it
        // and makes that preparation stale.
        const std::int32_t at = std::min(change.first, document.count() - 1);
        document.prepareBlend(at);
        return at;
    };
    std::int32_t prepared = prepareWhereTheStepStarts();
    HistoryCursor cursor;
    ASSERT_EQ(history.undo(document, &cursor), 0);
    EXPECT_TRUE(holds(document, before));
    EXPECT_TRUE(derivedValuesRebuilt(document));
    EXPECT_FALSE(document.isPrepared(prepared));
    EXPECT_EQ(cursor.frame, cursorBefore.frame);
    EXPECT_EQ(cursor.limb, cursorBefore.limb);
    // The change was the sole step, so after its undo there is nothing left but the redo.
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redoAction(), 5);

    prepared = prepareWhereTheStepStarts();
    ASSERT_EQ(history.redo(document, &cursor), 0);
    EXPECT_TRUE(holds(document, after));
    EXPECT_TRUE(derivedValuesRebuilt(document));
    EXPECT_FALSE(document.isPrepared(prepared));
    EXPECT_EQ(cursor.frame, change.after.frame);
    EXPECT_EQ(cursor.limb, change.after.limb);

    ASSERT_EQ(history.undo(document, &cursor), 0);
    EXPECT_TRUE(holds(document, before));
}

INSTANTIATE_TEST_SUITE_P(EditHistory, EveryChange, ::testing::ValuesIn(kChanges),
                         caseName<Change>);

// An interval change of `frame`, as one recorded change.
void recordInterval(EditHistory& history, FrameSequence& document, std::int32_t frame, std::int32_t value,
                    ChangeKey key = {}) {
    // The range is one frame and the cursor stays put. Successive calls with equal keys can join
    // into one step; with the default key each change that alters the interval is a step of its
    // own.
    history.begin(document, 1, frame, 1, {frame, TORSO}, key);
    document.setInterval(frame, value);
    history.end(document, {frame, TORSO});
}

TEST(EditHistory, KeepsTheBitsOfNaNsAndNegativeZeros) {
    FrameSequence document = documentOf(2);
    // A quiet NaN with payload bits. NaN compares unequal even to itself, so the checks have to
    // look at bits.
    const float quietNaN = floatOf(0x7fc01234u);
    // A signalling NaN with the sign set: the top mantissa bit is clear. Floating-point handling
    // that quiets it would turn 0xff800001 into 0xffc00001.
    const float signallingNaN = floatOf(0xff800001u);
    document.limbsAt(1)[ARMUPR].angleXY = quietNaN;
    document.limbsAt(1)[ARMUPR].length = -0.0f;
    document.limbsAt(1)[ORIGIN].angleZX = signallingNaN;
    const std::vector<StoredFrame> before = storedOf(document);
    EditHistory history;

    history.begin(document, 0, 1, 1, {});
    document.limbsAt(1)[ARMUPR].angleXY = 0.5f;
    // 0.0f == -0.0f is true, so a comparison by value would see no change in this field.
    document.limbsAt(1)[ARMUPR].length = 0.0f;
    document.limbsAt(1)[ORIGIN].angleZX = floatOf(0x7fc00000u);
    history.end(document, {});
    ASSERT_TRUE(history.canUndo());

    ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_TRUE(holds(document, before));
    // Checked against the literal bits as well, independently of how StoredFrame copies and
    // compares.
    EXPECT_EQ(bitsOf(document.frameAt(1).limbs[ARMUPR].angleXY), 0x7fc01234u);
    EXPECT_EQ(bitsOf(document.frameAt(1).limbs[ARMUPR].length), 0x80000000u);
    EXPECT_EQ(bitsOf(document.frameAt(1).limbs[ORIGIN].angleZX), 0xff800001u);
}

// Keys given one after another, and the steps they make.
struct MergeCase {
    const char* name;
    std::vector<ChangeKey> keys;   // control -2: closeStep instead of a change
    // Both the expected stepCount and the number of undos that must lead back to the starting
    // document.
    std::size_t steps;
};

// The order is control, limb, frame: control 0 of TORSO in frame 1. The other rows differ from it
// in one of the three.
constexpr ChangeKey kXyOfTorsoIn1{0, TORSO, 1};
// A marker for the test loop, which calls closeStep when it meets control -2; it is not passed to
// the history as a key.
constexpr ChangeKey kClose{-2, 0, 0};

// A change joins the latest step alone. In "another control between" the first and third keys are
// equal, yet the step between them keeps them apart and makes three.
const MergeCase kMergeCases[] = {
    {"a run of one control", {kXyOfTorsoIn1, kXyOfTorsoIn1, kXyOfTorsoIn1}, 1},
    {"another control between", {kXyOfTorsoIn1, {3, TORSO, 1}, kXyOfTorsoIn1}, 3},
    {"another limb", {kXyOfTorsoIn1, {0, NECK, 1}}, 2},
    {"another frame", {kXyOfTorsoIn1, {0, TORSO, 2}}, 2},
    {"closed between", {kXyOfTorsoIn1, kClose, kXyOfTorsoIn1}, 2},
    {"changes without a key", {ChangeKey{}, ChangeKey{}}, 2},
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class Merging : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merging, MakesTheExpectedStepsAndOneUndoTakesARunBack) {
    FrameSequence document = documentOf(3);
    const std::vector<StoredFrame> before = storedOf(document);
    EditHistory history;
    // Counts up so that each change differs from the one before; a repeated value would be no
    // change and make no step.
    std::int32_t value = 1000;
    for (const ChangeKey& key : GetParam().keys) {
        if (key.control == -2) {
            history.closeStep();
        } else {
            recordInterval(history, document, key.frame, value++, key);
        }
    }
    EXPECT_EQ(history.stepCount(), GetParam().steps);
    // For the run of one control, a single undo must go from 1002 past 1001 and 1000 to the
    // original interval.
    for (std::size_t i = 0; i < GetParam().steps; ++i) ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(holds(document, before));
}

INSTANTIATE_TEST_SUITE_P(EditHistory, Merging, ::testing::ValuesIn(kMergeCases),
                         caseName<MergeCase>);

TEST(EditHistory, AnUndoEndsARunSoTheNextChangeIsAStepOfItsOwn) {
    FrameSequence document = documentOf(3);
    EditHistory history;
    recordInterval(history, document, 1, 1000);
    recordInterval(history, document, 1, 1001, kXyOfTorsoIn1);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    // Has the key of the step just undone. It must neither revive that step nor join the one that
    // set 1000, so two steps remain and the next undo gives 1000.
    recordInterval(history, document, 1, 1002, kXyOfTorsoIn1);
    EXPECT_EQ(history.stepCount(), 2u);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_EQ(document.interval(1), 1000);
}

TEST(EditHistory, ANewChangeAfterUndosDropsTheRedoBranch) {
    FrameSequence document = documentOf(3);
    EditHistory history;
    recordInterval(history, document, 0, 1000);
    recordInterval(history, document, 0, 2000);
    recordInterval(history, document, 0, 3000);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    ASSERT_TRUE(history.canRedo());

    // Recorded at 1000 with the steps to 2000 and 3000 still waiting for redo. Both go, which
    // leaves the steps to 1000 and 4000.
    recordInterval(history, document, 0, 4000);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.redo(document, nullptr), -1);
    EXPECT_EQ(history.stepCount(), 2u);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_EQ(document.interval(0), 1000);
}

TEST(EditHistory, AChangeThatChangesNothingIsNoStepAndKeepsRedo) {
    FrameSequence document = documentOf(3);
    EditHistory history;
    recordInterval(history, document, 0, 1000);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    // Recording the value already held gives equal frames before and after, so end must add no
    // step and leave the redo branch alone.
    const std::int32_t held = document.interval(2);
    recordInterval(history, document, 2, held);
    EXPECT_TRUE(history.canRedo());
    EXPECT_FALSE(history.canUndo());
}

TEST(EditHistory, NestedRecordsAreOneStep) {
    FrameSequence document = documentOf(3);
    EditHistory history;
    // The outer record spans all three frames, since the deletion inside it shifts the document.
    history.begin(document, 2, 0, 3, {});
    // Its own begin and end are nested, so they must not close the outer record: the deletion
    // after it still belongs to the same step, which carries the outer action 2.
    recordInterval(history, document, 0, 1000);
    document.eraseAt(2);
    history.end(document, {});
    EXPECT_EQ(history.stepCount(), 1u);
    EXPECT_EQ(history.undoAction(), 2);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_TRUE(holds(document, storedOf(documentOf(3))));
}

TEST(EditHistory, KeepsAThousandStepsAndMoreUnderTheDefaultLimit) {
    FrameSequence document = documentOf(2);
    const std::vector<StoredFrame> before = storedOf(document);
    EditHistory history;
    // Without keys nothing merges, so 1500 changes alternating between the two frames are 1500
    // steps.
    for (int i = 0; i < 1500; ++i) recordInterval(history, document, i % 2, 1000 + i);
    EXPECT_EQ(history.stepCount(), 1500u);
    EXPECT_LE(history.bytes(), EditHistory::kDefaultByteLimit);
    while (history.canUndo()) ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_TRUE(holds(document, before));
}

TEST(EditHistory, DropsTheOldestStepsBeyondTheByteLimit) {
    FrameSequence document = documentOf(2);
    // What a one-frame change counts against the limit: the step and a single StoredFrame, not
    // separate copies for before and after. Ten times this must hold exactly ten steps.
    const std::size_t oneFrameStep = sizeof(HistoryStep) + sizeof(StoredFrame);
    EditHistory history(10 * oneFrameStep);
    // Sets 1000 to 1024. The steps to 1015 and above are kept, so undoing them all stops at 1014.
    for (int i = 0; i < 25; ++i) recordInterval(history, document, 0, 1000 + i);
    EXPECT_EQ(history.stepCount(), 10u);
    EXPECT_LE(history.bytes(), 10 * oneFrameStep);
    while (history.canUndo()) ASSERT_EQ(history.undo(document, nullptr), 0);
    // Back to the state after the 15 dropped steps.
    EXPECT_EQ(document.interval(0), 1000 + 14);
    // Old steps falling off the end are not reported as lost; that is for a change that could not
    // be kept itself.
    EXPECT_EQ(history.lostAction(), -1);
}

TEST(EditHistory, AReplacementTooLargeToKeepDropsTheHistoryBeforeIt) {
    FrameSequence document = documentOf(3);
    // Room for five frames: the three old ones fit, the eight loaded ones do not. The excess shows
    // only at end, as begin is not told what will replace them.
    const std::size_t limit = sizeof(HistoryStep) + 5 * sizeof(StoredFrame);
    EditHistory history(limit);
    recordInterval(history, document, 0, 1000);

    history.begin(document, 11, 0, 3, {});
    FrameList loaded;
    for (int i = 0; i < 8; ++i) loaded.push_back(distinctPose(float(50 + i)));
    document.assignAll(loaded);
    history.end(document, {});
    // The earlier interval step goes too, because it could be undone only from the document that
    // the load replaced.
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.lostAction(), 11);
    EXPECT_EQ(history.bytes(), 0u);
    EXPECT_TRUE(history.changedSinceSaved());

    // Later changes are undone as usual, back to the loaded document.
    const std::vector<StoredFrame> asLoaded = storedOf(document);
    recordInterval(history, document, 4, 7);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_TRUE(holds(document, asLoaded));
    // The lost action stays known after later steps are recorded and undone.
    EXPECT_EQ(history.lostAction(), 11);
}

TEST(EditHistory, ADocumentTooLargeToKeepIsNotCopied) {
    FrameSequence document = documentOf(12);
    // Here the old side is too large, twelve frames against room for four, which begin can already
    // tell from the removed count.
    EditHistory history(sizeof(HistoryStep) + 4 * sizeof(StoredFrame));
    history.begin(document, 11, 0, 12, {});
    document.assignAll({distinctPose(3.0f)});
    history.end(document, {});
    EXPECT_EQ(history.lostAction(), 11);
    EXPECT_EQ(history.stepCount(), 0u);
}

struct SavedCase {
    const char* name;
    // Runs after markSaved, with two steps recorded and both undoable.
    std::function<void(EditHistory&, FrameSequence&)> after;
    bool changed;
};

// Saved after two changes of three.
const SavedCase kSavedCases[] = {
    {"at the save", [](EditHistory&, FrameSequence&) {}, false},
    {"a change later", [](EditHistory& h, FrameSequence& d) { recordInterval(h, d, 1, 1); }, true},
    {"undone", [](EditHistory& h, FrameSequence& d) { h.undo(d, nullptr); }, true},
    {"undone and redone",
     [](EditHistory& h, FrameSequence& d) {
         h.undo(d, nullptr);
         h.redo(d, nullptr);
     },
     false},
    {"redone past it and undone back",
     [](EditHistory& h, FrameSequence& d) {
         recordInterval(h, d, 1, 1);
         h.undo(d, nullptr);
     },
     false},
    {"its branch dropped",
     [](EditHistory& h, FrameSequence& d) {
         // Going back below the save and changing something else drops the step that led to the
         // saved state. The final undo and redo end two steps deep again, but in another document,
         // so comparing depths alone would wrongly report no change.
         h.undo(d, nullptr);
         recordInterval(h, d, 2, 5);
         h.undo(d, nullptr);
         h.redo(d, nullptr);
     },
     true},
};

void PrintTo(const SavedCase& c, std::ostream* out) { *out << c.name; }

class SavedPoint : public ::testing::TestWithParam<SavedCase> {};

TEST_P(SavedPoint, TellsWhetherTheDocumentDiffersFromTheSavedOne) {
    FrameSequence document = documentOf(3);
    EditHistory history;
    recordInterval(history, document, 0, 1000);
    recordInterval(history, document, 0, 2000);
    history.markSaved();
    GetParam().after(history, document);
    EXPECT_EQ(history.changedSinceSaved(), GetParam().changed);
}

INSTANTIATE_TEST_SUITE_P(EditHistory, SavedPoint, ::testing::ValuesIn(kSavedCases),
                         caseName<SavedCase>);

TEST(EditHistory, ARunGoingOnAfterASaveIsANewStep) {
    FrameSequence document = documentOf(2);
    EditHistory history;
    recordInterval(history, document, 0, 1000, kXyOfTorsoIn1);
    history.markSaved();
    // Same key as the saved step. If it joined that step, one undo would skip the saved value 1000
    // and no undo could reach it.
    recordInterval(history, document, 0, 1001, kXyOfTorsoIn1);
    ASSERT_EQ(history.undo(document, nullptr), 0);
    EXPECT_FALSE(history.changedSinceSaved());
    EXPECT_EQ(document.interval(0), 1000);
}

TEST(EditHistory, SavedStateDroppedWithTheOldestStepsCountsAsChanged) {
    FrameSequence document = documentOf(2);
    EditHistory history(3 * (sizeof(HistoryStep) + sizeof(StoredFrame)));
    // Saved before the first change. Four changes against room for three drop the first step, so
    // undoing ends at 1000, and the saved state is out of reach.
    history.markSaved();
    for (int i = 0; i < 4; ++i) recordInterval(history, document, 0, 1000 + i);
    while (history.canUndo()) history.undo(document, nullptr);
    EXPECT_TRUE(history.changedSinceSaved());
}

TEST(EditHistory, RefusesAStepTheDocumentNoLongerHolds) {
    FrameSequence document = documentOf(3);
    EditHistory history;
    // An insertion at the end: nothing removed at index 3, which is the count.
    history.begin(document, 0, 3, 0, {});
    document.appendCopyOfLast();
    history.end(document, {});
    // Changed behind the history's back.
    document.eraseAt(3);
    // Two frames are left, so the inserted frame 3 that the step would take out does not exist.
    // undo must return -1, leave both frames alone and drop the step.
    document.eraseAt(2);
    EXPECT_EQ(history.undo(document, nullptr), -1);
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(document.count(), 2);
}

TEST(EditHistory, ClearForgetsEveryStepAndCountsTheDocumentUnchanged) {
    FrameSequence document = documentOf(2);
    EditHistory history;
    recordInterval(history, document, 0, 1000);
    // The document keeps the interval 1000; clear takes its present state as the saved one.
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.changedSinceSaved());
    EXPECT_EQ(history.bytes(), 0u);
}

}  // namespace
