// SPDX-License-Identifier: GPL-3.0-or-later
// The frame commands on several selected frames: timing set on each, one
// undo step for all, deletion, duplication, moves, copy and paste of the
// selection, Edit > Timing's sum, and the selection kept right across them
// and across undo.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/frame_selection.h"
#include "editing/history_commands.h"
#include "editing/timing_scale.h"
#include "pose/float_bits.h"
#include "pose/frame_compare.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs the frame commands against the five-frame document of the session fixture and compares the
// outcome with a copy of the document taken beforehand. A test selects frames, calls a command,
// checks the frames, the current frame and the selection, and in many cases undoes the command to
// see that one step brings everything back. Timing and moves are driven by tables of cases;
// deletion, copies and pastes have tests of their own. Document, selection and history live in the
// shared session, so each check sees what the calls before it left there.
FrameSelection selectionOf(std::vector<std::int32_t> frames, std::int32_t current) {
    FrameSelection s;
    s.frames = std::move(frames);
    s.current = current;
    s.anchor = s.frames.front();
    return s;
}

// The document's frames are `before`'s in the order `order`.
void framesAre(const FrameSequence& after, const FrameSequence& before, const std::vector<int>& order) {
    // A wrong count ends this helper before frameAt could be asked for a frame past the end; the
    // test that called it still goes on.
    ASSERT_EQ(after.count(), std::int32_t(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(sameFrame(after.frameAt(std::int32_t(i)), before.frameAt(order[i]))) << "frame " << i;
    }
}

// The assertion in select leaves only select when it fails, so a test continues with the selection
// it had before, and its later failures may follow from that first one.
class SelectionCommands : public SessionTest {
protected:
    void select(std::vector<std::int32_t> frames, std::int32_t current) {
        ASSERT_EQ(selectFrames(selectionOf(std::move(frames), current)), kCommandDone);
    }
    std::vector<std::int32_t> selected() const { return state.selection().frames; }
};

// One timing command with the same change written by hand: edit is applied to a copy of the old
// frame, and that copy is what the command must have produced.
struct TimingCase {
    const char* name;
    std::function<int()> command;
    std::function<void(Frame&)> edit;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages in
// place of the bytes of its std::function members.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

const TimingCase kTimingCases[] = {
    {"Interval", [] { return setFrameInterval(777); }, [](Frame& f) { f.interval = 777; }},
    {"Frequency", [] { return setFrameFrequency(3); }, [](Frame& f) { f.frequency = 3; }},
    {"Easing", [] { return setFrameEasing(SINUS); }, [](Frame& f) { f.easing = SINUS; }},
};

class SelectionTiming : public SelectionCommands, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SelectionTiming, SetsEverySelectedFrameInOneUndoStep) {
    // A copy is needed, since document() returns a reference into the scene that the command is
    // about to change.
    const FrameSequence before = document();
    // Frames 0 and 2 stay out, one before and one inside the span 1 to 4, so a command that filled
    // the whole range would show at frame 2.
    select({1, 3, 4}, 3);
    ASSERT_EQ(GetParam().command(), kCommandDone);
    for (int i = 0; i < 5; ++i) {
        Frame expected = before.frameAt(i);
        if (i == 1 || i == 3 || i == 4) GetParam().edit(expected);
        EXPECT_TRUE(sameFrame(document().frameAt(i), expected)) << "frame " << i;
    }
    const FrameSequence after = document();
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), before));
    // A single undo restored three frames, and with nothing left to undo they must have been
    // recorded as one step.
    EXPECT_FALSE(canUndo());
    // The frames count and places did not change: the selection stays.
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 3, 4}));
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), after));
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Transitions, SelectionTiming, ::testing::ValuesIn(kTimingCases),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionCommands, ASpinHeldOverSeveralFramesIsStillOneStep) {
    const FrameSequence before = document();
    select({0, 2}, 2);
    // Three settings in a row on the same selection merge: the last value, 130, stands, and one
    // undo goes back to 100 and 300 rather than to 120.
    for (int ms : {110, 120, 130}) ASSERT_EQ(setFrameInterval(ms), kCommandDone);
    EXPECT_EQ(document().interval(0), 130);
    EXPECT_EQ(document().interval(2), 130);
    EXPECT_EQ(undoStepsBack(), 1);
    EXPECT_TRUE(sameStoredValues(document(), before));
}

TEST_F(SelectionCommands, GoingToAFrameSelectsItAlone) {
    select({1, 2, 3}, 2);
    ASSERT_EQ(goToFrame(4), kCommandDone);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{4}));
    // Only frame 4 goes from 500 to 50. Frame 2, selected before the jump, keeps the 300 it was
    // built with, so the old selection no longer counts.
    ASSERT_EQ(setFrameInterval(50), kCommandDone);
    EXPECT_EQ(document().interval(2), 300);
    EXPECT_EQ(document().interval(4), 50);
}

TEST_F(SelectionCommands, ASelectionOfMissingFramesOrWithoutTheCurrentIsRefused) {
    // Each entry breaks one rule for five frames: index 5 is past the last, which is 4; -1 is
    // below the first; current frame 2 is not among 1 and 3; 3, 1 is not ascending; 1, 1 names a
    // frame twice.
    for (const FrameSelection& wrong : {selectionOf({1, 5}, 1), selectionOf({-1, 2}, 2), selectionOf({1, 3}, 2),
                                        selectionOf({3, 1}, 3), selectionOf({1, 1}, 1)}) {
        EXPECT_EQ(selectFrames(wrong), kOutOfRange);
    }
    // The refusals leave the fixture's starting selection, frame 2 alone, untouched.
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(state.currentFrame, 2);
}

TEST_F(SelectionCommands, DeleteRemovesTheSelectedFramesAndUndoPutsThemBack) {
    const FrameSequence before = document();
    select({1, 3}, 3);
    ASSERT_EQ(deleteFrame(), kCommandDone);
    framesAre(document(), before, {0, 2, 4});
    // The current frame goes to the place of the first deleted frame, 1, which old frame 2 now
    // fills, although frame 3 was current before.
    EXPECT_EQ(state.currentFrame, 1);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1}));
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(state.currentFrame, 3);
    // Undo brings back the current frame but not the pair 1 and 3: after a change in the number of
    // frames the selection is the current frame alone, unlike after a timing change.
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{3}));
}

TEST_F(SelectionCommands, DeletingTheSelectedLastFramesGoesToTheNewLast) {
    const FrameSequence before = document();
    select({3, 4}, 4);
    ASSERT_EQ(deleteFrame(), kCommandDone);
    framesAre(document(), before, {0, 1, 2});
    // The first deleted place, 3, no longer exists among three frames, so the current frame is
    // held at the new last index, 2.
    EXPECT_EQ(state.currentFrame, 2);
}

TEST_F(SelectionCommands, EveryFrameSelectedIsNeverDeleted) {
    const FrameSequence before = document();
    select({0, 1, 2, 3, 4}, 2);
    // Deleting all five would leave a document without frames. The command refuses as a whole and
    // does not spare one of them.
    EXPECT_EQ(deleteFrame(), kCommandRefused);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_FALSE(canUndo());
}

TEST_F(SelectionCommands, DuplicateInsertsCopiesAfterTheLastSelectedAndSelectsThem) {
    const FrameSequence before = document();
    select({1, 3}, 1);
    ASSERT_EQ(duplicateCurrentFrame(), kCommandDone);
    // The copies of 1 and 3 go in together behind frame 3, at 4 and 5, and old frame 4 moves on to
    // 6. They are not placed each beside its own original.
    framesAre(document(), before, {0, 1, 2, 3, 1, 3, 4});
    // Frame 1 was current and is the first of the selection, so its copy at 4 becomes current.
    EXPECT_EQ(state.currentFrame, 4);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{4, 5}));
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(state.currentFrame, 1);
}

// A move and its outcome. At place i, order holds the old index of the frame now standing there:
// {0, 2, 1, 4, 3} says that old frame 1 is now at 2 and old frame 3 at 4.
struct MoveCase {
    const char* name;
    std::vector<std::int32_t> frames;
    std::int32_t current;
    std::int32_t delta;
    int status;
    std::vector<int> order;
    std::vector<std::int32_t> selectedAfter;
    std::int32_t currentAfter;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// The shift is cut to what the whole selection can do. Frames 0 and 1 asked to go 10 on go 3,
// because frame 1 reaches the last index, 4, after 3. Where the cut leaves 0 the command is
// refused: with 0 and 2 selected, frame 2 has room to go back but stays, since frame 0 has none.
const MoveCase kMoveCases[] = {
    {"FramesApartOneOn", {1, 3}, 3, 1, kCommandDone, {0, 2, 1, 4, 3}, {2, 4}, 4},
    {"FramesApartOneBack", {1, 3}, 1, -1, kCommandDone, {1, 0, 3, 2, 4}, {0, 2}, 0},
    {"ARunPastTheOthers", {0, 1}, 0, 3, kCommandDone, {2, 3, 4, 0, 1}, {3, 4}, 3},
    {"AsFarAsTheLastFrameAllows", {0, 1}, 1, 10, kCommandDone, {2, 3, 4, 0, 1}, {3, 4}, 4},
    {"AtTheEndNothingMoves", {3, 4}, 4, 1, kCommandRefused, {0, 1, 2, 3, 4}, {3, 4}, 4},
    {"AtTheStartNothingMoves", {0, 2}, 0, -1, kCommandRefused, {0, 1, 2, 3, 4}, {0, 2}, 0},
    {"OneFrameAlone", {2}, 2, -2, kCommandDone, {2, 0, 1, 3, 4}, {0}, 0},
};

class SelectionMoves : public SelectionCommands, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SelectionMoves, MoveTheSelectedFramesTogether) {
    const MoveCase& c = GetParam();
    const FrameSequence before = document();
    select(c.frames, c.current);
    ASSERT_EQ(moveSelectedFrames(c.delta), c.status);
    framesAre(document(), before, c.order);
    EXPECT_EQ(selected(), c.selectedAfter);
    EXPECT_EQ(state.currentFrame, c.currentAfter);
    // A refused move must leave no undo step, and the undo checks below would have nothing to take
    // back.
    if (c.status != kCommandDone) {
        EXPECT_FALSE(canUndo());
        return;
    }
    // This call also performs the undo, so the two checks after it look at the restored document.
    EXPECT_EQ(undoStepsBack(), 1);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(state.currentFrame, c.current);
}

INSTANTIATE_TEST_SUITE_P(Moves, SelectionMoves, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionCommands, PasteOfSeveralFramesCoversTheCurrentAndAppendsPastTheEnd) {
    const FrameSequence before = document();
    select({0, 1, 2}, 1);
    ASSERT_EQ(copyFrame(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), before));
    ASSERT_EQ(goToFrame(3), kCommandDone);
    ASSERT_EQ(pasteFrame(), kCommandDone);
    // The three copied frames start at the current frame, 3: two replace frames 3 and 4 and the
    // third is appended as frame 5.
    framesAre(document(), before, {0, 1, 2, 0, 1, 2});
    EXPECT_EQ(state.currentFrame, 3);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{3, 4, 5}));
    // The pasted frames keep the rig's hierarchy.
    for (int i = 3; i < 6; ++i) EXPECT_EQ(document().frameAt(i).limbs[ARMDOWNR].parent, ARMUPR);
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), before));
    // Replacing two frames and appending one is a single undo step.
    EXPECT_FALSE(canUndo());
}

TEST_F(SelectionCommands, PasteOfSeveralFramesWithinTheDocumentAddsNone) {
    const FrameSequence before = document();
    select({3, 4}, 4);
    ASSERT_EQ(copyFrame(), kCommandDone);
    ASSERT_EQ(goToFrame(0), kCommandDone);
    ASSERT_EQ(pasteFrame(), kCommandDone);
    // The two frames replace 0 and 1 and push nothing along, so the count stays five and frames 3
    // and 4 now occur twice.
    framesAre(document(), before, {3, 4, 2, 3, 4});
}

TEST_F(SelectionCommands, ACopyOfOneFrameAfterSeveralPastesThatOneAlone) {
    const FrameSequence before = document();
    select({0, 1}, 0);
    ASSERT_EQ(copyFrame(), kCommandDone);
    ASSERT_EQ(goToFrame(4), kCommandDone);
    ASSERT_EQ(copyFrame(), kCommandDone);
    ASSERT_EQ(goToFrame(1), kCommandDone);
    ASSERT_EQ(pasteFrame(), kCommandDone);
    // The second copy replaces the first entirely. Had the second frame of the earlier pair
    // lingered, frame 2 would have changed as well.
    framesAre(document(), before, {0, 4, 2, 3, 4});
}

TEST_F(SelectionCommands, TimingSetsTheSumInProportionInOneUndoStep) {
    const FrameSequence before = document();
    // Intervals 100, 300, 400: 1600 in all doubles each.
    select({0, 2, 3}, 2);
    // Starts at a value the test does not expect, so the check below shows that the command wrote
    // its reason.
    int why = -1;
    ASSERT_EQ(setSelectionDuration(1600, &why), kCommandDone);
    EXPECT_EQ(why, kTimingScaled);
    EXPECT_EQ(document().interval(0), 200);
    // Frame 1 lies between the selected frames and keeps its 200, as frame 4 keeps its 500;
    // neither counts towards the sum.
    EXPECT_EQ(document().interval(1), 200);
    EXPECT_EQ(document().interval(2), 600);
    EXPECT_EQ(document().interval(3), 800);
    EXPECT_EQ(document().interval(4), 500);
    EXPECT_EQ(undoStepsBack(), 1);
    EXPECT_TRUE(sameStoredValues(document(), before));
}

TEST_F(SelectionCommands, TimingBeyondTheLongestIntervalIsRefusedAndChangesNothing) {
    const FrameSequence before = document();
    select({0, 1}, 1);
    int why = -1;
    // Intervals 100 and 200 keep their proportion of 1 to 2, which would make them 6667 and 13334.
    // The status tells of the refusal, and why tells its cause.
    EXPECT_EQ(setSelectionDuration(20001, &why), kOutOfRange);
    EXPECT_EQ(why, kTimingBeyondRange);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_FALSE(canUndo());
}

// A second figure, placed, selected: the selection's paste is its poses and
// placements, the timing every figure's, and the frames appended for it are
// the other figure's last pose.
class SelectionInAScene : public SelectionCommands {
protected:
    void SetUp() override {
        // The base must run first: it builds the scene whose figure 0 addSecondFigure copies.
        SelectionCommands::SetUp();
        addSecondFigure();
    }
};

TEST_F(SelectionInAScene, PasteAppendsForEveryFigureWithSharedTiming) {
    const Scene before = scene;
    select({1, 2}, 1);
    ASSERT_EQ(copyFrame(), kCommandDone);
    ASSERT_EQ(goToFrame(4), kCommandDone);
    ASSERT_EQ(pasteFrame(), kCommandDone);
    // Frame 4 is replaced and frame 5 appended, so five frames become six; the reads of frame 5
    // below depend on it.
    ASSERT_EQ(scene.count(), 6);
    for (int k = 0; k < 2; ++k) {
        const int to = 4 + k;
        const int from = 1 + k;
        SCOPED_TRACE(to);
        EXPECT_TRUE(sameFrame(scene.frameAt(1, to), before.frameAt(1, from)));
        EXPECT_EQ(bitsOf(scene.placementAt(1, to).x), bitsOf(before.placementAt(1, from).x));
        // Figure 0 was not the one pasted into, yet its frames 4 and 5 take the interval and
        // frequency of copied frames 1 and 2.
        EXPECT_EQ(scene.frameAt(0, to).interval, before.interval(from));
        EXPECT_EQ(scene.frameAt(0, to).frequency, before.frequency(from));
    }
    // The first figure holds its last pose in the frame appended for it.
    Frame held = before.frameAt(0, 4);
    // Frame 5 came from copied frame 2, so the held pose of figure 0 is expected with that frame's
    // timing, interval 300 and frequency 3, and not with the 500 and 5 of frame 4.
    held.interval = before.interval(2);
    held.frequency = before.frequency(2);
    held.easing = before.easing(2);
    EXPECT_TRUE(sameFrame(scene.frameAt(0, 5), held));
    ASSERT_EQ(undoChange(), kCommandDone);
    // Checked for both figures, because the paste lengthened both and its undo must shorten both.
    ASSERT_EQ(scene.count(), 5);
    for (int f = 0; f < 2; ++f) {
        FrameSequence a = scene.poses(f), b = before.poses(f);
        EXPECT_TRUE(sameStoredValues(a, b)) << "figure " << f;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(bitsOf(scene.placementAt(f, i).z), bitsOf(before.placementAt(f, i).z));
    }
}

}  // namespace
