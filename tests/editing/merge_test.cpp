// SPDX-License-Identifier: GPL-3.0-or-later
// Which changes make one undo step: a run of one action on one limb of one
// frame (a spin held, digits typed, a drag) is one; another limb, frame or
// action, or the end of the run, starts the next.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/session_changes.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

struct ChangeRun {
    const char* name;
    std::function<void()> first;
    std::function<void()> between;   // after the first change, before the second
    std::function<void()> second;
    int steps;                       // the undo steps the two make
};

void PrintTo(const ChangeRun& c, std::ostream* os) { *os << c.name; }

void turnXy(double to) { ASSERT_EQ(adjustSelectedLimb(kAngleXY, to), kCommandDone); }

const ChangeRun kRuns[] = {
    {"OneAngleHeld", [] { turnXy(0.5); }, nullptr, [] { turnXy(0.75); }, 1},
    {"IntervalTyped", [] { setFrameInterval(1); }, nullptr, [] { setFrameInterval(12); }, 1},
    {"FrequencyHeld", [] { setFrameFrequency(3); }, nullptr, [] { setFrameFrequency(4); }, 1},
    {"DragSteps", [] { dragTurnLimb(LEGUPR, 0.1f, 0.0f); }, nullptr, [] { dragTurnLimb(LEGUPR, 0.0f, 0.1f); }, 1},
    {"DragStretchThenLengthSpin", [] { dragStretchLimb(LEGUPR, 0.1f); }, nullptr,
     [] { adjustSelectedLimb(kLength, 0.5); }, 1},
    {"AnotherLimb", [] { turnXy(0.5); }, [] { chooseLimb(ARMUPL); }, [] { turnXy(0.75); }, 2},
    {"AnotherFrame", [] { turnXy(0.5); }, [] { goToFrame(3); }, [] { turnXy(0.75); }, 2},
    {"AnotherAngle", [] { turnXy(0.5); }, nullptr, [] { adjustSelectedLimb(kAngleYZ, 0.75); }, 2},
    {"AngleThenInterval", [] { turnXy(0.5); }, nullptr, [] { setFrameInterval(12); }, 2},
    {"RunClosed", [] { turnXy(0.5); }, [] { closeUndoStep(); }, [] { turnXy(0.75); }, 2},
    {"EasingNeverMerges", [] { setFrameEasing(SINUS); }, [] { setFrameEasing(LINEAR); },
     [] { setFrameEasing(SINUS); }, 3},
    {"BackOnTheFirstLimb", [] { turnXy(0.5); }, [] { chooseLimb(ARMUPL); turnXy(0.25); chooseLimb(LEGUPR); },
     [] { turnXy(0.75); }, 3},
};

class UndoSteps : public SessionTest, public ::testing::WithParamInterface<ChangeRun> {};

TEST_P(UndoSteps, MergeOnlyWithinOneRun) {
    const ChangeRun& run = GetParam();
    const FrameSequence start = document();
    run.first();
    if (run.between) run.between();
    run.second();
    ASSERT_FALSE(sameStoredValues(document(), start));
    EXPECT_EQ(undoStepsBack(), run.steps);
    EXPECT_TRUE(sameStoredValues(document(), start));
    EXPECT_FALSE(documentChanged());
}

INSTANTIATE_TEST_SUITE_P(Runs, UndoSteps, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<ChangeRun>& info) { return std::string(info.param.name); });

// Undo and redo go back to where the step was made, and say so.
TEST_F(SessionTest, UndoAndRedoReturnToTheFrameAndLimbOfTheStep) {
    turnXy(0.5);
    ASSERT_EQ(goToFrame(4), kCommandDone);
    ASSERT_EQ(chooseLimb(NECK), kCommandDone);
    takeNotes();
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_EQ(state.currentFrame, 2);
    EXPECT_EQ(state.selectedLimb, LEGUPR);
    const unsigned moved = kCurrentFrameChanged | kSelectedLimbChanged;
    EXPECT_EQ(takeNotes(), std::vector<unsigned>{kFramesChanged | kHistoryChanged | moved});
    ASSERT_EQ(goToFrame(0), kCommandDone);
    ASSERT_EQ(chooseLimb(ARMUPL), kCommandDone);
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_EQ(state.currentFrame, 2);
    EXPECT_EQ(state.selectedLimb, LEGUPR);
    EXPECT_FLOAT_EQ(document().frameAt(2).limbs[LEGUPR].angleXY, 0.5f);
}

// Undo in the middle of a run: the next change is a step of its own and the
// undone one is gone for redo.
TEST_F(SessionTest, AChangeAfterAnUndoStartsAFreshStep) {
    turnXy(0.5);
    const FrameSequence turned = document();
    ASSERT_EQ(undoChange(), kCommandDone);
    turnXy(0.25);
    EXPECT_FALSE(canRedo());
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_FALSE(canUndo());
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_FLOAT_EQ(document().frameAt(2).limbs[LEGUPR].angleXY, 0.25f);
    EXPECT_FALSE(sameStoredValues(document(), turned));
}

}  // namespace
