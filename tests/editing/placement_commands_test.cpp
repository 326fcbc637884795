// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on where the selected figure stands: each changes its
// placement in the current frame alone, a run of one kind is one undo step,
// and undo puts every bit back.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/file_commands.h"
#include "editing/document_change.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/placement_commands.h"
#include "editing/session_changes.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Two figures, the second selected, placed in every frame; frame 2 current.
// Figure 1 stands at -0 in y in frame 2, a sign undo must keep.
class PlacementCommands : public SessionTest {
protected:
    // The order matters. The figures and placements are in place before startEditingDocument, so
    // they are the state the tests undo back to, and takeNotes comes last so that a test reads
    // just the notes of its own commands.
    void SetUp() override {
        SessionTest::SetUp();
        ASSERT_EQ(scene.addCopyOf(0), 1);
        for (std::int32_t i = 0; i < scene.count(); ++i) {
            scene.setPlacement(0, i, {0.5f * float(i), 0.0f, 0.0f, 0.0f});
            // In frame 2 this gives about x 1.7, y -0, z -0.3 and facing 1.4. Since -0 == 0 in an
            // ordinary float comparison, a lost sign shows up only when bits are compared.
            scene.setPlacement(1, i, {1.5f + 0.1f * float(i), i == 2 ? -0.0f : 0.2f, -0.3f, 0.7f * float(i)});
        }
        // The copy, not the first figure, is selected, so a command that wrongly worked on figure
        // 0 would be noticed.
        state.selectedFigure = 1;
        startEditingDocument("walk.zscene");
        takeNotes();
    }
    // A reference into the live scene, so it shows the value after the latest command or undo. The
    // figure and frame are fixed here and do not follow the state.
    const Placement& placed() const { return scene.placementAt(1, 2); }
};

struct PlacementCase {
    const char* name;
    std::function<int()> command;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
    // in through the placement taken before the command.
    Placement (*expected)(const Placement& before);
    DocumentAction action;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// What the commands are to make of `before`: the difference formed in
// double, added as a float.
float added(float held, double target) { return held + static_cast<float>(target - double(held)); }

const PlacementCase kCases[] = {
    {"PositionX", [] { return adjustSelectedPlacement(kPositionX, -2.345); },
     [](const Placement& p) { return Placement{added(p.x, -2.345), p.y, p.z, p.facing}; }, kChangePositionX},
    {"PositionY", [] { return adjustSelectedPlacement(kPositionY, 0.4); },
     [](const Placement& p) { return Placement{p.x, added(p.y, 0.4), p.z, p.facing}; }, kChangePositionY},
    {"PositionZ", [] { return adjustSelectedPlacement(kPositionZ, 999.999); },
     [](const Placement& p) { return Placement{p.x, p.y, added(p.z, 999.999), p.facing}; }, kChangePositionZ},
    {"Facing", [] { return adjustSelectedPlacement(kFacing, 3.14159265358979); },
     [](const Placement& p) { return Placement{p.x, p.y, p.z, added(p.facing, 3.14159265358979)}; }, kChangeFacing},
    {"DragMove", [] { return dragMoveFigure(0.25f, -0.125f, 1.0f); },
     [](const Placement& p) { return Placement{p.x + 0.25f, p.y - 0.125f, p.z + 1.0f, p.facing}; }, kMoveFigure},
    {"DragTurn", [] { return dragTurnFigure(-0.5f); },
     [](const Placement& p) { return Placement{p.x, p.y, p.z, p.facing - 0.5f}; }, kTurnFigure},
};

class EachPlacementCommand : public PlacementCommands, public ::testing::WithParamInterface<PlacementCase> {};

// Runs once for each row of the table: do the command, compare, undo, compare, redo, compare. The
// two copies of the scene, before and expected, serve as the reference for undo and redo.
TEST_P(EachPlacementCommand, ChangesTheSelectedFiguresCurrentPlacementOnlyAndUndoesBitForBit) {
    const PlacementCase& c = GetParam();
    const Scene before = scene;
    ASSERT_EQ(c.command(), kCommandDone);
    EXPECT_TRUE(samePlacement(placed(), c.expected(before.placementAt(1, 2))));
    // Exactly one note with both flags: a command that announced the frames and the history
    // separately would fail.
    EXPECT_EQ(takeNotes(), std::vector<unsigned>{kFramesChanged | kHistoryChanged});
    EXPECT_TRUE(documentChanged());
    EXPECT_EQ(session.history.undoAction(), c.action);
    // Nothing else moved: the other figure, the other frames, every pose.
    Scene expected = before;
    // Takes over the value already checked above, so the comparison that follows speaks for the
    // rest of the scene alone.
    expected.setPlacement(1, 2, placed());
    EXPECT_TRUE(sameScene(scene, expected));

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_FALSE(documentChanged());
    // With one undo the history is empty, so the command made a single step and no hidden second
    // one.
    EXPECT_FALSE(canUndo());
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, expected));
}

INSTANTIATE_TEST_SUITE_P(Commands, EachPlacementCommand, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

struct PlacementRun {
    const char* name;
    std::function<void()> first;
    // May be empty, written as nullptr in the table; the test checks it before the call, since
    // calling an empty std::function throws.
    std::function<void()> between;
    std::function<void()> second;
    int steps;
};

void PrintTo(const PlacementRun& r, std::ostream* os) { *os << r.name; }

// The result check sits in a void helper because ASSERT_EQ needs one. A failure leaves this helper
// but not the test that called it.
void typeX(double x) { ASSERT_EQ(adjustSelectedPlacement(kPositionX, x), kCommandDone); }

// A step is shared when action, figure and frame all agree and the run is still open. Typing x and
// dragging both move x, yet they are different actions and give 2. In AnotherFigure the second
// value goes to figure 0, whose x in frame 2 is 1.0, so typing 2.0 is a real change.
const PlacementRun kRuns[] = {
    {"XTypedTwice", [] { typeX(1.0); }, nullptr, [] { typeX(2.0); }, 1},
    {"FacingHeld", [] { adjustSelectedPlacement(kFacing, 1.0); }, nullptr, [] { adjustSelectedPlacement(kFacing, 1.1); }, 1},
    {"MoveDragSteps", [] { dragMoveFigure(0.1f, 0.0f, 0.1f); }, nullptr, [] { dragMoveFigure(0.0f, 0.2f, 0.0f); }, 1},
    {"TurnDragSteps", [] { dragTurnFigure(0.1f); }, nullptr, [] { dragTurnFigure(0.2f); }, 1},
    {"XThenY", [] { typeX(1.0); }, nullptr, [] { adjustSelectedPlacement(kPositionY, 1.0); }, 2},
    {"MoveThenTurn", [] { dragMoveFigure(0.1f, 0.0f, 0.0f); }, nullptr, [] { dragTurnFigure(0.2f); }, 2},
    {"TypedThenDragged", [] { typeX(1.0); }, nullptr, [] { dragMoveFigure(0.1f, 0.0f, 0.0f); }, 2},
    {"RunClosed", [] { dragMoveFigure(0.1f, 0.0f, 0.0f); }, [] { closeUndoStep(); },
     [] { dragMoveFigure(0.1f, 0.0f, 0.0f); }, 2},
    {"AnotherFrame", [] { typeX(1.0); }, [] { goToFrame(3); }, [] { typeX(2.0); }, 2},
    {"AnotherFigure", [] { typeX(1.0); }, [] { chooseFigureLimb(0, TORSO); }, [] { typeX(2.0); }, 2},
    {"LimbThenPlacement", [] { adjustSelectedLimb(kAngleXY, 0.5); }, nullptr, [] { typeX(2.0); }, 2},
};

class PlacementSteps : public PlacementCommands, public ::testing::WithParamInterface<PlacementRun> {};

TEST_P(PlacementSteps, MergeOnlyWithinOneRun) {
    const PlacementRun& run = GetParam();
    const Scene start = scene;
    run.first();
    if (run.between) run.between();
    run.second();
    // Guards the checks below: a run that changed nothing would equal the start without any undo.
    ASSERT_FALSE(sameScene(scene, start));
    // Counts by really undoing, so it has to come before the comparison with the start.
    EXPECT_EQ(undoStepsBack(), run.steps);
    EXPECT_TRUE(sameScene(scene, start));
    EXPECT_FALSE(documentChanged());
}

INSTANTIATE_TEST_SUITE_P(Runs, PlacementSteps, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<PlacementRun>& info) { return std::string(info.param.name); });

TEST_F(PlacementCommands, NumbersThatAreNoPlaceAreRefusedAndChangeNothing) {
    const Scene before = scene;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(adjustSelectedPlacement(kPositionX, nan), kOutOfRange);
    EXPECT_EQ(adjustSelectedPlacement(kFacing, -inf), kOutOfRange);
    // A kind that names none of the four values is refused with the same status as a number that
    // is not finite.
    EXPECT_EQ(adjustSelectedPlacement(PlacementValue(4), 1.0), kOutOfRange);
    // One bad component refuses the whole move: the valid 0.1 in x must not arrive either, as the
    // scene comparison below confirms.
    EXPECT_EQ(dragMoveFigure(0.1f, fnan, 0.0f), kOutOfRange);
    EXPECT_EQ(dragTurnFigure(float(inf)), kOutOfRange);
    // A drag step that moves nothing is no step.
    EXPECT_EQ(dragMoveFigure(0.0f, 0.0f, 0.0f), kCommandDone);
    EXPECT_EQ(dragTurnFigure(0.0f), kCommandDone);
    // One check covers the refused calls and the empty drags together: no change in the scene, no
    // undo step, no note.
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_FALSE(canUndo());
    EXPECT_TRUE(takeNotes().empty());
}

TEST_F(PlacementCommands, NothingIsEditableWithoutADocumentOrACurrentFrame) {
    // Written straight into the state instead of through goToFrame, so the commands themselves
    // have to notice that there is no such frame.
    state.currentFrame = 7;
    EXPECT_EQ(adjustSelectedPlacement(kPositionX, 1.0), kNothingEditable);
    EXPECT_EQ(dragMoveFigure(0.1f, 0.0f, 0.0f), kNothingEditable);
    EXPECT_EQ(dragTurnFigure(0.1f), kNothingEditable);
    state.currentFrame = 2;
    // The figures are 0 and 1, so 2 is one past the end. The frame was made valid again first,
    // which leaves the figure as the one reason to refuse.
    state.selectedFigure = 2;
    EXPECT_EQ(adjustSelectedPlacement(kPositionX, 1.0), kNothingEditable);
    EXPECT_FALSE(canUndo());
}

}  // namespace
