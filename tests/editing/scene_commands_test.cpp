// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on a scene of two figures: the pose commands change the
// selected figure only, the frame commands every figure alike, and undo and
// redo take back and bring back every figure and placement.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/pose_commands.h"
#include "pose/frame_compare.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// Runs each command on a scene of two figures and compares whole copies of the scene taken before
// and after it. A table row gives the preparation, the command and a check of what may differ; the
// shared test body then undoes and redoes the command and expects the two copies back. The second
// figure is selected throughout the table, so a command that wrongly works on figure 0 is caught.
// Separate tests cover pasting across figures, loading a file with one figure, and a redo that
// leaves fewer figures than the selection needs. This helper wraps one frame in a sequence, the
// form sameStoredValues compares.
FrameSequence only(const Frame& frame) {
    FrameSequence sequence;
    sequence.append(frame);
    return sequence;
}

// The timing of frame i is the same for every figure.
::testing::AssertionResult timingShared(const Scene& scene) {
    // Figure 0 is the reference the others are held against, so a scene with a single figure
    // passes without a comparison.
    for (std::int32_t f = 1; f < scene.figureCount(); ++f) {
        for (std::int32_t i = 0; i < scene.count(); ++i) {
            const Frame& a = scene.frameAt(0, i);
            const Frame& b = scene.frameAt(f, i);
            if (a.interval != b.interval || a.frequency != b.frequency || a.easing != b.easing) {
                return ::testing::AssertionFailure() << "figure " << f << " frame " << i;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The session's five frames with a second figure, its own poses and
// placements, selected; frame 2 and LEGUPR current.
class TwoFigures : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Gives each frame of figure 0 its own placement, from 0 in frame 0 to 1.0 in frame 4, so
        // that a placement left behind when frames move shows up. The base SetUp has to run first,
        // as it makes the frames counted here.
        for (std::int32_t i = 0; i < scene.count(); ++i) scene.setPlacement(0, i, {0.25f * float(i), 0.0f, -1.0f, 0.0f});
        addSecondFigure();
        takeNotes();
    }
};

struct SceneCase {
    const char* name;
    // Runs before the first copy of the scene is taken, so whatever it does is not counted as a
    // change made by the command.
    std::function<void()> prepare;
    std::function<int()> command;
    // The scene after the command comes first, the one before it second; swapping them would turn
    // the frame orders below around.
    std::function<void(const Scene& after, const Scene& before)> check;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Figure 0 as it was; figure 1's frames other than `frame` too.
void onlySecondFigureFrame(const Scene& after, const Scene& before, int frame) {
    EXPECT_TRUE(sameFigure(after, 0, before, 0));
    // Without this a command that did nothing to the selected figure would pass, since the checks
    // below look only for what stayed the same.
    EXPECT_FALSE(sameStoredValues(after.poses(1), before.poses(1)));
    for (std::int32_t i = 0; i < after.count(); ++i) {
        if (i == frame) continue;
        EXPECT_TRUE(sameStoredValues(only(after.frameAt(1, i)),
                                     only(before.frameAt(1, i))))
            << "frame " << i;
    }
    // Covers the changed frame as well: a pose command alters the limbs but must not move the
    // figure.
    for (std::int32_t i = 0; i < after.count(); ++i) {
        EXPECT_TRUE(samePlacement(after.placementAt(1, i), before.placementAt(1, i))) << "frame " << i;
    }
}

// Every figure's frames in `order`, by their index before.
void framesReordered(const Scene& after, const Scene& before, const std::vector<int>& order) {
    // Stops here on a wrong count, because the loops below index the scene by the length of
    // `order`. With {0, 1, 2, 2, 3, 4}, frame 3 afterwards is compared with frame 2 before.
    ASSERT_EQ(after.count(), std::int32_t(order.size()));
    for (std::int32_t f = 0; f < after.figureCount(); ++f) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::int32_t at = std::int32_t(i);
            EXPECT_TRUE(sameStoredValues(only(after.frameAt(f, at)),
                                         only(before.frameAt(f, order[i]))))
                << "figure " << f << " frame " << i;
            EXPECT_TRUE(samePlacement(after.placementAt(f, at), before.placementAt(f, order[i])))
                << "figure " << f << " frame " << i;
        }
    }
}

// The commands act on frame 2 and LEGUPR of figure 1. Checks that take a frame order list the old
// indexes in their new places: moving frame 0 to 3 gives {1, 2, 3, 0, 4}.
const SceneCase kSceneCases[] = {
    {"limb value", [] {}, [] { return adjustSelectedLimb(kAngleXY, 0.5); },
     [](const Scene& a, const Scene& b) {
         onlySecondFigureFrame(a, b, 2);
         // The helper shows only that something in the figure changed, so the value itself is
         // checked here.
         EXPECT_FLOAT_EQ(a.frameAt(1, 2).limbs[LEGUPR].angleXY, 0.5f);
     }},
    {"limb drag", [] {}, [] { return dragTurnLimb(LEGUPR, 0.25f, 0.0f); },
     [](const Scene& a, const Scene& b) { onlySecondFigureFrame(a, b, 2); }},
    {"mirror", [] {}, [] { return mirrorCurrentPose(); },
     [](const Scene& a, const Scene& b) { onlySecondFigureFrame(a, b, 2); }},
    {"reset frame", [] {}, [] { return resetCurrentFrame(); },
     [](const Scene& a, const Scene& b) { onlySecondFigureFrame(a, b, 2); }},
    {"interval", [] {}, [] { return setFrameInterval(777); },
     [](const Scene& a, const Scene&) {
         EXPECT_EQ(a.frameAt(0, 2).interval, 777);
         EXPECT_EQ(a.frameAt(1, 2).interval, 777);
     }},
    {"easing", [] {}, [] { return setFrameEasing(SINUS); },
     [](const Scene& a, const Scene&) { EXPECT_EQ(a.frameAt(1, 2).easing, SINUS); }},
    {"delete", [] {}, [] { return deleteFrame(); },
     [](const Scene& a, const Scene& b) { framesReordered(a, b, {0, 1, 3, 4}); }},
    {"duplicate", [] {}, [] { return duplicateCurrentFrame(); },
     [](const Scene& a, const Scene& b) { framesReordered(a, b, {0, 1, 2, 2, 3, 4}); }},
    {"move", [] {}, [] { return moveFrameTo(0, 3); },
     [](const Scene& a, const Scene& b) { framesReordered(a, b, {1, 2, 3, 0, 4}); }},
    {"new frame", [] {}, [] { return newFrame(); },
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.count(), 6);
         for (std::int32_t f = 0; f < 2; ++f) {
             // The new frame comes last, at index 5, and each figure stands in it where it stood
             // in the old last frame, index 4.
             EXPECT_TRUE(samePlacement(a.placementAt(f, 5), b.placementAt(f, 4))) << "figure " << f;
         }
     }},
    {"paste", [] { ASSERT_EQ(copyFrame(), kCommandDone); ASSERT_EQ(goToFrame(0), kCommandDone); },
     [] { return pasteFrame(); },
     [](const Scene& a, const Scene& b) {
         // The copied figure's pose and place, the copied frame's timing for
         // both; the other figure's pose and place stay.
         EXPECT_TRUE(sameStoredValues(only(a.frameAt(1, 0)), only(b.frameAt(1, 2))));
         EXPECT_TRUE(samePlacement(a.placementAt(1, 0), b.placementAt(1, 2)));
         // The expected frame is built from two sources: figure 0's own limbs in frame 0, and the
         // timing of frame 2, which was copied. Timing is shared between figures, so a paste into
         // one changes it for the other too.
         Frame firstPose = b.frameAt(0, 0);
         firstPose.interval = b.interval(2);
         firstPose.frequency = b.frequency(2);
         firstPose.easing = b.easing(2);
         EXPECT_TRUE(sameStoredValues(only(a.frameAt(0, 0)), only(firstPose)));
         EXPECT_TRUE(samePlacement(a.placementAt(0, 0), b.placementAt(0, 0)));
     }},
};

class EverySceneCommand : public TwoFigures, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(EverySceneCommand, ChangesTheRightFiguresAndUndoRedoTakeEveryFigureBackAndForth) {
    const SceneCase& c = GetParam();
    c.prepare();
    // A full copy, as the command, undo and redo all work on the fixture's scene in place.
    const Scene before = scene;
    const std::int32_t frame = state.currentFrame;
    ASSERT_EQ(c.command(), kCommandDone);
    const Scene after = scene;
    // A command that changed nothing would make the undo and redo comparisons below pass without
    // proving anything.
    ASSERT_FALSE(sameScene(after, before));
    c.check(after, before);
    EXPECT_TRUE(timingShared(after));

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
    // Undo restores the position too, so a command that moves to another frame must come back to
    // the one it was given on.
    EXPECT_EQ(state.currentFrame, frame);
    EXPECT_EQ(state.selectedFigure, 1);
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, after));
    EXPECT_FALSE(canRedo());
}

INSTANTIATE_TEST_SUITE_P(Scene, EverySceneCommand, ::testing::ValuesIn(kSceneCases),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             std::string name;
                             // Drops the spaces GoogleTest does not allow in names, so "limb
                             // value" becomes limbvalue; names must still differ after that. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char* ch = info.param.name; *ch != '\0'; ++ch) {
                                 if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                             }
                             return name;
                         });

TEST_F(TwoFigures, CopyAndPasteCarryTheSelectedFiguresPoseAcrossFigures) {
    ASSERT_EQ(copyFrame(), kCommandDone);
    state.selectedFigure = 0;
    const Scene before = scene;
    ASSERT_EQ(pasteFrame(), kCommandDone);
    // The whole frame can be compared, timing included, because source and target are both frame 2
    // and share their timing.
    EXPECT_TRUE(sameStoredValues(only(scene.frameAt(0, 2)), only(before.frameAt(1, 2))));
    EXPECT_TRUE(samePlacement(scene.placementAt(0, 2), before.placementAt(1, 2)));
    EXPECT_TRUE(sameFigure(scene, 1, before, 1));
}

TEST_F(TwoFigures, LoadingAPlainAnimationIsOneStepThatUndoTurnsBackIntoBothFigures) {
    // The process id keeps test runs going on at the same time from using one another's file.
    const std::string name = ::testing::TempDir() + "zorvalit-one-figure-" + std::to_string(::getpid()) + ".sff";
    ASSERT_EQ(distinctFrames(3).save(name.c_str()), 0);
    const Scene before = scene;
    Outcome status;
    ASSERT_EQ(loadDocumentFrom(name, &status), 3);
    // The file is gone before undo and redo, so both must work from the recorded steps and not
    // read it again.
    std::filesystem::remove(name);
    EXPECT_EQ(scene.figureCount(), 1);
    EXPECT_EQ(state.selectedFigure, 0);
    EXPECT_FALSE(documentChanged());

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
    // The changed flag follows the history: undoing the load leaves a scene that differs from the
    // loaded file, and redoing it clears the flag again.
    EXPECT_TRUE(documentChanged());
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_EQ(scene.figureCount(), 1);
    EXPECT_FALSE(documentChanged());
}

TEST_F(TwoFigures, RedoOfAStepToFewerFiguresSelectsAFigureThatIsThere) {
    ASSERT_EQ(makeNewDocument(), kCommandDone);
    ASSERT_EQ(undoChange(), kCommandDone);
    ASSERT_EQ(scene.figureCount(), 2);
    // Index 1 is valid while both figures are back, but redo returns to a scene where only index 0
    // exists.
    state.selectedFigure = 1;
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_EQ(scene.figureCount(), 1);
    EXPECT_EQ(state.selectedFigure, 0);
    // A selection past the last figure would leave nothing editable, and every later command would
    // be refused.
    EXPECT_NE(editableState(), nullptr);
}

}  // namespace
