// SPDX-License-Identifier: GPL-3.0-or-later
// The strip's framing followed change by change, as the strip follows the
// session, stays the framing worked out from every figure-frame: after the
// limb, placement, frame, figure, undo and load commands.
#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/figure_commands.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/frame_selection.h"
#include "editing/frames_touched.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/placement_commands.h"
#include "editing/session_changes.h"
#include "panel/strip/followed_framing.h"
#include "panel/strip/thumbnail_framing.h"
#include "pose/standing_pose.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

// Checks a framing that is kept up to date change by change against framingOf, which works it out
// anew from the whole scene. The fixture registers followFrames as a session listener, so an
// editing command reaches `followed` only through its notification and the frames reported as
// touched. Both `followed` and the session are shared by the tests. That is why SetUp fills the
// session, rebuilds the framing and only then starts listening, and why TearDown stops listening
// before it empties them.
FollowedFraming followed;

void followFrames(unsigned changes) {
    // The touched frames are taken only when frames have changed; a notification of anything else
    // leaves the framing as it is.
    if ((changes & kFramesChanged) != 0) followed.followTouched(session.scene, takeFramesTouched());
}

std::string text(const ThumbnailFraming& f) {
    std::ostringstream out;
    out << (f.fitted ? "fitted " : "preview ") << f.target.x << ' ' << f.target.y << ' ' << f.target.z << " at "
        << f.distance;
    return out.str();
}

// Two figures of six frames, each frame's pose and placement its own.
class FollowedFramingTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameSequence frames;
        for (int i = 0; i < 6; ++i) {
            Frame frame = standingFrame();
            // Frame 5, for one, gets interval 150, ARMUPR at 1.5 and LEGUPL at -1.0, so no two
            // frames share a pose.
            frame.interval = 100 + 10 * i;
            frame.limbs[ARMUPR].angleXY = 0.3f * float(i);
            frame.limbs[LEGUPL].angleZX = -0.2f * float(i);
            frames.append(frame);
        }
        frames.rebuildHierarchy(kLimbParents);
        session.scene = Scene::ofSequence(frames);
        ASSERT_EQ(session.scene.addCopyOf(0), 1);
        for (std::int32_t i = 0; i < session.scene.count(); ++i) {
            // Figure 1 travels from (1.5, 0, 0) in frame 0 to (4, 0.5, -1.5) in frame 5, so each
            // frame adds its own position to the framing.
            session.scene.setPlacement(1, i, {1.5f + 0.5f * float(i), 0.1f * float(i), -0.3f * float(i), 0.2f});
        }
        session.state.reset(&session.scene);
        // The first two steps of the long test act on this selection without choosing a figure,
        // limb or frame themselves.
        session.state.selectedFigure = 1;
        session.state.selectedLimb = ARMUPR;
        session.state.currentFrame = 2;
        startEditingDocument("walk.zscene");
        // Touched frames left over from building the scene are dropped, since rebuild reads the
        // scene as it now stands. The listener joins last, so that it hears of the tests' commands
        // alone.
        takeFramesTouched();
        followed.rebuild(session.scene);
        ASSERT_EQ(addSessionListener(followFrames), 0);
    }
    void TearDown() override {
        removeSessionListener(followFrames);
        session.state = EditorState{};
        clearUndoHistory();
        session.name.clear();
        followed = FollowedFraming{};
    }
};

TEST_F(FollowedFramingTest, IsTheFramingOfEveryFigureFrameAfterEachChange) {
    const TempDir dir;
    const std::string saved = dir.file("saved.zscene");
    // The steps form one session, each working on what the earlier ones left, so their frame
    // numbers hold only in this order: deleting frame 0 leaves five frames with 4 the last, and
    // duplicating frame 2 then puts the copy at 3 and the last frame at 5. Where two calls are
    // joined by |, both are run, and the result is kCommandDone, which is zero, only if both
    // succeed.
    const struct {
        const char* change;
        std::function<int()> run;
    } steps[] = {
        {"a limb stretched", [] { return adjustSelectedLimb(kLength, 6.0); }},
        {"the limb shortened again", [] { return adjustSelectedLimb(kLength, 0.5); }},
        {"a limb turned by a drag", [] { return dragTurnLimb(ARMUPR, 1.2f, 0.4f); }},
        {"frame 1 raised high", [] { return goToFrame(1) | adjustSelectedPlacement(kPositionY, 12.0); }},
        {"the raised frame moved to the end", [] { return moveFrameTo(1, 5); }},
        {"the moved frame lowered", [] { return goToFrame(5) | adjustSelectedPlacement(kPositionY, 0.0); }},
        {"frame 0 pushed far back", [] { return goToFrame(0) | adjustSelectedPlacement(kPositionZ, -9.0); }},
        {"frame 0 deleted", [] { return deleteFrame(); }},
        {"the deletion undone", [] { return undoChange(); }},
        {"the deletion redone", [] { return redoChange(); }},
        {"the last frame sent far right", [] { return goToFrame(4) | adjustSelectedPlacement(kPositionX, 25.0); }},
        {"frame 2 duplicated", [] { return goToFrame(2) | duplicateCurrentFrame(); }},
        {"the last frame brought back", [] { return goToFrame(5) | adjustSelectedPlacement(kPositionX, 0.0); }},
        {"the copy pushed far forward", [] { return goToFrame(3) | adjustSelectedPlacement(kPositionZ, 14.0); }},
        {"frame 2 and the copy deleted together", [] {
             FrameSelection both = FrameSelection::single(2);
             both.extendTo(3);
             return selectFrames(both) | deleteFrame();
         }},
        {"the deletion undone", [] { return undoChange(); }},
        {"frame 3 duplicated", [] { return goToFrame(3) | duplicateCurrentFrame(); }},
        {"the copy sent far left", [] { return adjustSelectedPlacement(kPositionX, -20.0); }},
        {"the copy deleted", [] { return deleteFrame(); }},
        {"the deletion undone", [] { return undoChange(); }},
        {"a frame appended", [] { return newFrame(); }},
        {"the new frame sent far up", [] { return adjustSelectedPlacement(kPositionY, 30.0); }},
        {"the raise undone", [] { return undoChange(); }},
        {"the raise redone", [] { return redoChange(); }},
        {"the append undone", [] { return undoChange(); }},
        {"the scene saved", [&saved] {
             Outcome status;
             return saveDocumentTo(saved, &status);
         }},
        {"a figure added", [] { return addFigure(); }},
        {"the added figure moved off", [] { return adjustSelectedPlacement(kPositionX, 40.0); }},
        {"a figure removed", [] { return removeFigure(); }},
        {"the removal undone", [] { return undoChange(); }},
        {"the first frame moved last", [] { return moveFrameTo(0, session.scene.count() - 1); }},
        {"the saved scene loaded", [&saved] {
             Outcome status;
             // A load reports success as a number above zero, so it is turned into the status the
             // loop compares with.
             return loadDocumentFrom(saved, &status) > 0 ? kCommandDone : -1;
         }},
        {"a limb of the loaded scene stretched", [] { return goToFrame(3) | adjustSelectedLimb(kLength, 8.0); }},
    };
    ThumbnailFraming last = followed.framing();
    // Counts the steps that change the framing, so that the test cannot pass merely because
    // nothing moved.
    int moves = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        // A failed step ends the test, because later steps build on it. The listener has run by
        // the time the command returns, so the framings can be compared at once.
        ASSERT_EQ(step.run(), kCommandDone);
        const ThumbnailFraming whole = framingOf(session.scene);
        EXPECT_FALSE(followed.framing() != whole) << text(followed.framing()) << " instead of " << text(whole);
        if (whole != last) ++moves;
        last = whole;
    }
    // The steps do move the framing, most of them.
    EXPECT_GT(moves, 15);
}

// A lone figure that stays put keeps the preview's camera until one frame
// moves it, and gets it back when that frame is deleted.
TEST_F(FollowedFramingTest, ALoneFigureStayingPutKeepsThePreviewsCamera) {
    // SetUp selected figure 1, the one with a placement for each frame, so its removal leaves
    // figure 0, which stays put.
    ASSERT_EQ(removeFigure(), kCommandDone);
    EXPECT_FALSE(followed.framing().fitted);
    ASSERT_EQ(goToFrame(4) | adjustSelectedPlacement(kPositionX, 0.5), kCommandDone);
    EXPECT_TRUE(followed.framing().fitted);
    EXPECT_FALSE(followed.framing() != framingOf(session.scene));
    // Frame 4 is still the current one, so the frame that moved is the one deleted. The followed
    // framing has to give up what that frame added, not just grow.
    ASSERT_EQ(deleteFrame(), kCommandDone);
    EXPECT_FALSE(followed.framing().fitted);
}

}  // namespace
