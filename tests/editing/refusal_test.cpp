// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands refuse: nothing is changed, recorded or told.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/figure_commands.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/pose_commands.h"

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Tables of named closures drive most of these checks. The first suite breaks one part of the
// editor state and then issues a command, pairing 5 broken states with 30 commands for 150 tests.
// The second leaves the state whole and gives a bad argument, or asks for history that is not
// there. Both copy the document before the command and compare it afterwards, along with the
// history, the selection and the notes. Two plain tests cover limbs that cannot be edited and the
// last remaining frame.
struct Refusal {
    const char* name;
    std::function<int()> command;
};

// GoogleTest finds this through argument-dependent lookup and prints the case name in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// Every command, as a way in would give it.
const Refusal kEveryCommand[] = {
    {"GoToFrame", [] { return goToFrame(1); }},
    {"GoToWrappedFrame", [] { return goToWrappedFrame(1); }},
    {"Interval", [] { return setFrameInterval(900); }},
    {"Frequency", [] { return setFrameFrequency(3); }},
    {"Easing", [] { return setFrameEasing(SINUS); }},
    {"Copy", [] { return copyFrame(); }},
    {"Paste", [] { return pasteFrame(); }},
    {"Delete", [] { return deleteFrame(); }},
    {"NewFrame", [] { return newFrame(); }},
    {"Duplicate", [] { return duplicateCurrentFrame(); }},
    {"MoveFrame", [] { return moveFrameTo(0, 1); }},
    {"ChooseLimb", [] { return chooseLimb(ARMUPL); }},
    {"Angle", [] { return adjustSelectedLimb(kAngleYZ, 0.5); }},
    {"Length", [] { return adjustSelectedLimb(kLength, 0.5); }},
    {"DragTurn", [] { return dragTurnLimb(LEGUPR, 0.1f, 0.1f); }},
    {"DragStretch", [] { return dragStretchLimb(LEGUPR, 0.1f); }},
    {"Mirror", [] { return mirrorCurrentPose(); }},
    {"CopySide", [] { return copyCurrentSide(BodySide::Left); }},
    {"ResetLimb", [] { return resetSelectedLimb(); }},
    {"ResetFrame", [] { return resetCurrentFrame(); }},
    {"NewDocument", [] { return makeNewDocument(); }},
    {"Save", [] { return saveDocumentTo("never-written.sff", nullptr); }},
    {"Load", [] { return int(loadDocumentFrom("never-read.sff", nullptr)); }},
    {"AddFigure", [] { return addFigure(); }},
    {"AddFigureFromFile", [] { return addFigureFromFile("never-read.sff", 0); }},
    {"RemoveFigure", [] { return removeFigure(); }},
    {"RenameFigure", [] { return renameFigure("Other"); }},
    {"RecolourFigure", [] { return recolourFigure({1, 2, 3}); }},
    {"SelectFigure", [] { return selectFigure(0); }},
    {"StepFigure", [] { return stepFigure(1); }},
};

struct Unready {
    const char* name;
    // Runs on the fixture's state after SetUp, so each case breaks one field and leaves the others
    // usable.
    std::function<void(EditorState&)> spoil;
};

void PrintTo(const Unready& c, std::ostream* os) { *os << c.name; }

// The session has one figure and five frames, so figure 0 and frames 0 to 4 are valid; 1 and 5 are
// the first values past those ends.
const Unready kUnready[] = {
    {"SelectedFigurePastTheEnd", [](EditorState& s) { s.selectedFigure = 1; }},
    {"SelectedFigureBelowZero", [](EditorState& s) { s.selectedFigure = -1; }},
    {"NoDocument", [](EditorState& s) { s.scene = nullptr; }},
    {"CurrentFramePastTheEnd", [](EditorState& s) { s.currentFrame = 5; }},
    {"CurrentFrameBelowZero", [](EditorState& s) { s.currentFrame = -1; }},
};

// SessionTest already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second such base.
class NothingEditable : public SessionTest,
                        public ::testing::WithParamInterface<std::tuple<Unready, Refusal>> {};

TEST_P(NothingEditable, EveryCommandRefusesAndLeavesAllAlone) {
    const Unready& unready = std::get<0>(GetParam());
    const Refusal& refusal = std::get<1>(GetParam());
    const FrameSequence before = document();
    unready.spoil(state);
    // Read after the spoiling, because two cases set the current frame themselves: for
    // CurrentFramePastTheEnd the value to be kept is 5, not the 2 the fixture starts with.
    const std::int32_t spoiled = state.currentFrame;

    EXPECT_EQ(refusal.command(), kNothingEditable);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(state.currentFrame, spoiled);
    EXPECT_EQ(state.selectedLimb, LEGUPR);
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(documentChanged());
    EXPECT_EQ(documentName(), "walk.sff");
    EXPECT_TRUE(takeNotes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NothingEditable, ::testing::Combine(::testing::ValuesIn(kUnready), ::testing::ValuesIn(kEveryCommand)),
    [](const ::testing::TestParamInfo<std::tuple<Unready, Refusal>>& info) {
        // Test names may hold only letters, digits and underscores, and must be unique; a pair
        // becomes, for example, NoDocument_Paste.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The limb commands need a limb that can be edited besides the frame.
TEST_F(SessionTest, LimbCommandsRefuseWithoutAnEditableLimb) {
    // The two values just outside the limbs that chooseLimb accepts. The casts give both the same
    // type, which a braced list in a range-for needs.
    for (std::int32_t limb : {std::int32_t(ORIGIN), std::int32_t(FEETL + 1)}) {
        // Set directly, as chooseLimb would refuse either value and leave LEGUPR selected.
        state.selectedLimb = limb;
        EXPECT_EQ(adjustSelectedLimb(kAngleXY, 1.0), kNothingEditable) << limb;
        EXPECT_EQ(resetSelectedLimb(), kNothingEditable) << limb;
        // The dragged limb equals the selected one here, so the refusal cannot come from a
        // mismatch, which answers kOutOfRange instead.
        EXPECT_EQ(dragTurnLimb(limb, 0.1f, 0.0f), kNothingEditable) << limb;
    }
    EXPECT_FALSE(canUndo());
    EXPECT_TRUE(takeNotes().empty());
}

struct Refusing {
    const char* name;
    std::function<int()> command;
    // kOutOfRange marks an argument that does not fit the session; kCommandRefused marks a command
    // without arguments that has nothing to work on.
    int status;
};

void PrintTo(const Refusing& c, std::ostream* os) { *os << c.name; }

// These rows rely on the fixture's start: five frames, LEGUPR selected and an empty history.
// ARMUPR and FEETR are real limbs, refused because they are not the selected one.
const Refusing kRefusing[] = {
    {"FrameBelowZero", [] { return goToFrame(-1); }, kOutOfRange},
    {"FramePastTheEnd", [] { return goToFrame(5); }, kOutOfRange},
    {"LimbOrigin", [] { return chooseLimb(ORIGIN); }, kOutOfRange},
    {"LimbPastFeetL", [] { return chooseLimb(FEETL + 1); }, kOutOfRange},
    {"EasingBelowLinear", [] { return setFrameEasing(-1); }, kOutOfRange},
    {"EasingPastSinus", [] { return setFrameEasing(SINUS + 1); }, kOutOfRange},
    {"MoveFromPastTheEnd", [] { return moveFrameTo(5, 0); }, kOutOfRange},
    {"MoveToBelowZero", [] { return moveFrameTo(1, -1); }, kOutOfRange},
    {"DragOfAnotherLimb", [] { return dragTurnLimb(ARMUPR, 0.1f, 0.0f); }, kOutOfRange},
    {"StretchOfAnotherLimb", [] { return dragStretchLimb(FEETR, 0.1f); }, kOutOfRange},
    {"NothingToUndo", [] { return undoChange(); }, kCommandRefused},
    {"NothingToRedo", [] { return redoChange(); }, kCommandRefused},
};

class Refused : public SessionTest, public ::testing::WithParamInterface<Refusing> {};

TEST_P(Refused, ChangesNothingAndTellsNothing) {
    const FrameSequence before = document();
    EXPECT_EQ(GetParam().command(), GetParam().status);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(state.currentFrame, 2);
    EXPECT_EQ(state.selectedLimb, LEGUPR);
    EXPECT_FALSE(canUndo());
    EXPECT_TRUE(takeNotes().empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, Refused, ::testing::ValuesIn(kRefusing),
                         [](const ::testing::TestParamInfo<Refusing>& info) { return std::string(info.param.name); });

TEST_F(SessionTest, TheOnlyFrameIsNeverDeleted) {
    // Four deletions bring five frames down to one. A failed ASSERT_EQ leaves the test, so the
    // loop cannot spin on a deletion that does nothing.
    ASSERT_EQ(goToFrame(0), kCommandDone);
    while (document().count() > 1) ASSERT_EQ(deleteFrame(), kCommandDone);
    // Discards the notes of the four deletions, so the check below sees only what the refused one
    // might tell.
    takeNotes();
    const FrameSequence before = document();
    EXPECT_EQ(deleteFrame(), kCommandRefused);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_TRUE(takeNotes().empty());
    // One step for each deletion that was done; neither goToFrame nor the refused deletion adds a
    // step.
    EXPECT_EQ(undoStepsBack(), 4);
}

}  // namespace
