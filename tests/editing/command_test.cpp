// SPDX-License-Identifier: GPL-3.0-or-later
// Every command that changes the document, on a real one: what it does, what
// it tells the views, and that undo gives back the document, frame and limb
// it found, bit for bit, and redo its own result.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/pose_commands.h"
#include "editing/session_changes.h"
#include "pose/pose_reset.h"
#include "pose/standing_pose.h"
#include "pose/symmetry.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// Puts each row of kCases through one parameterised test. A row supplies the command, an optional
// preparation, a check that compares the result with a copy of the document taken just before, and
// the notification mask expected. The test body adds what holds for all rows: a single
// notification, a single undo step, and a redo that brings the result back. The rows count on the
// fixture's start of five frames with frame 2 current and LEGUPR selected, and several of them
// hard-code those indices.
struct CommandCase {
    const char* name;
    // A null entry becomes an empty std::function, which the test looks for before calling. A
    // preparation must not leave an undo step, because the test expects canUndo() to be false
    // after one undo; the rows here only move between frames and copy.
    std::function<void()> prepare;   // before the command, not undone by the check
    std::function<int()> command;
    // `before` is the document as the command found it.
    std::function<void(const FrameSequence& after, const FrameSequence& before, const EditorState&)> check;
    // Compared for equality, so a flag too many fails the case just as a missing one does.
    unsigned changes;
};

// GoogleTest finds this through the argument's namespace and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// The flags shared by all rows of the table; undo must send at least these as well.
constexpr unsigned kEdit = kFramesChanged | kHistoryChanged;

// The frames other than `changed` are those of `before` at the same place.
void othersKept(const FrameSequence& after, const FrameSequence& before, int changed) {
    // Stops this helper before the loop can index past the shorter sequence. It returns from the
    // helper only, so the calling check carries on.
    ASSERT_EQ(after.count(), before.count());
    for (int i = 0; i < after.count(); ++i) {
        if (i == changed) continue;
        // sameStoredValues compares whole sequences, so each frame is wrapped in a sequence of its
        // own; that also lets a failure name the frame.
        FrameSequence one, other;
        one.append(after.frameAt(i));
        other.append(before.frameAt(i));
        EXPECT_TRUE(sameStoredValues(one, other)) << "frame " << i;
    }
}

// Makes a one-frame sequence, so that single frames can be handed to sameStoredValues.
FrameSequence only(const Frame& frame) {
    FrameSequence sequence;
    sequence.append(frame);
    return sequence;
}

const Limb& limbOf(const FrameSequence& s, int frame, int limb) { return s.frameAt(frame).limbs[limb]; }

// Applies `edit` to a copy of the old frame 2 and expects the new frame 2 to equal it, so fields
// that the edit leaves alone are checked too. Frame 2 is fixed here: a row whose command works on
// another frame cannot use this helper.
template <typename Edit>
void frameEditedAs(const FrameSequence& after, const FrameSequence& before, Edit&& edit) {
    Frame expected = before.frameAt(2);
    edit(expected);
    EXPECT_TRUE(sameStoredValues(only(after.frameAt(2)), only(expected)));
    othersKept(after, before, 2);
}

// The lambdas capture nothing and reach the session through the commands, as the table is built
// before a fixture exists. Names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
const CommandCase kCases[] = {
    {"Interval", nullptr, [] { return setFrameInterval(777); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         EXPECT_EQ(a.interval(2), 777);
         frameEditedAs(a, b, [](Frame& f) { f.interval = 777; });
     },
     kEdit},
    {"Frequency", nullptr, [] { return setFrameFrequency(4); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         frameEditedAs(a, b, [](Frame& f) { f.frequency = 4; });
     },
     kEdit},
    {"Easing", nullptr, [] { return setFrameEasing(SINUS); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         // Without this precondition, a frame already set to SINUS would let a command that does
         // nothing pass.
         ASSERT_EQ(b.easing(2), LINEAR);
         frameEditedAs(a, b, [](Frame& f) { f.easing = SINUS; });
     },
     kEdit},
    {"PasteOfAnotherFrame", [] { goToFrame(4); copyFrame(); goToFrame(2); }, [] { return pasteFrame(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         EXPECT_TRUE(sameStoredValues(only(a.frameAt(2)), only(b.frameAt(4))));
         othersKept(a, b, 2);
         // The pasted frame keeps the rig's hierarchy.
         EXPECT_EQ(a.frameAt(2).limbs[LEGDOWNR].parent, LEGUPR);
     },
     kEdit},
    {"DeleteInTheMiddle", nullptr, [] { return deleteFrame(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState& s) {
         ASSERT_EQ(a.count(), 4);
         // The index stays at 2 while the old frame 3 moves into that place, so this row expects
         // no kCurrentFrameChanged.
         EXPECT_EQ(s.currentFrame, 2);
         EXPECT_EQ(a.interval(2), b.interval(3));
     },
     kEdit},
    {"DeleteOfTheLast", [] { goToFrame(4); }, [] { return deleteFrame(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState& s) {
         ASSERT_EQ(a.count(), 4);
         // Removing frame 4 of 0 to 4 leaves 3 as the highest index, so the current frame has to
         // step back and the views are told.
         EXPECT_EQ(s.currentFrame, 3);
         EXPECT_EQ(a.interval(3), b.interval(3));
     },
     kEdit | kCurrentFrameChanged},
    {"NewFrameCopiesTheLast", nullptr, [] { return newFrame(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState& s) {
         ASSERT_EQ(a.count(), 6);
         EXPECT_EQ(s.currentFrame, 5);
         // The source is the last frame, 4, although frame 2 is current; only the interval is
         // replaced, by 500.
         Frame expected = b.frameAt(4);
         expected.interval = 500;
         EXPECT_TRUE(sameStoredValues(only(a.frameAt(5)), only(expected)));
     },
     kEdit | kCurrentFrameChanged},
    {"DuplicateCopiesTheCurrent", nullptr, [] { return duplicateCurrentFrame(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState& s) {
         ASSERT_EQ(a.count(), 6);
         // The copy goes in right after its source and becomes current, which pushes the old frame
         // 3 to index 4.
         EXPECT_EQ(s.currentFrame, 3);
         EXPECT_TRUE(sameStoredValues(only(a.frameAt(3)), only(b.frameAt(2))));
         EXPECT_EQ(a.interval(4), b.interval(3));
     },
     kEdit | kCurrentFrameChanged},
    {"MoveFrameBack", nullptr, [] { return moveFrameTo(4, 1); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState& s) {
         ASSERT_EQ(a.count(), 5);
         EXPECT_EQ(s.currentFrame, 1);
         // Entry i is the old index of the frame now at i: moving 4 to 1 shifts the old 1, 2 and 3
         // up by one. The intervals serve to tell the frames apart.
         const int from[] = {0, 4, 1, 2, 3};
         for (int i = 0; i < 5; ++i) EXPECT_EQ(a.interval(i), b.interval(from[i])) << i;
     },
     kEdit | kCurrentFrameChanged},
    {"Mirror", nullptr, [] { return mirrorCurrentPose(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         // Shows that mirroring alters this pose at all; on a symmetric one the next check would
         // also pass for a command that does nothing.
         EXPECT_FALSE(sameStoredValues(only(a.frameAt(2)), only(b.frameAt(2))));
         frameEditedAs(a, b, [](Frame& f) { mirrorPose(f); });
     },
     kEdit},
    {"CopyRightSide", nullptr, [] { return copyCurrentSide(BodySide::Right); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         EXPECT_FALSE(sameStoredValues(only(a.frameAt(2)), only(b.frameAt(2))));
         frameEditedAs(a, b, [](Frame& f) { copySide(f, BodySide::Right); });
     },
     kEdit},
    {"ResetLimbWithItsDescendants", nullptr, [] { return resetSelectedLimb(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         const Frame standing = standingFrame();
         EXPECT_EQ(limbOf(a, 2, LEGUPR).angleXY, standing.limbs[LEGUPR].angleXY);
         // The lower leg hangs from the selected LEGUPR and is reset with it, while the arm
         // checked next is on another branch and stays.
         EXPECT_NE(limbOf(a, 2, LEGDOWNR).angleXY, limbOf(b, 2, LEGDOWNR).angleXY);
         EXPECT_EQ(limbOf(a, 2, ARMUPR).angleXY, limbOf(b, 2, ARMUPR).angleXY);
         frameEditedAs(a, b, [](Frame& f) { resetLimb(f, LEGUPR, 1); });
     },
     kEdit},
    {"ResetFrame", nullptr, [] { return resetCurrentFrame(); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         EXPECT_EQ(limbOf(a, 2, ARMUPL).angleYZ, standingFrame().limbs[ARMUPL].angleYZ);
         frameEditedAs(a, b, [](Frame& f) { resetPose(f); });
     },
     kEdit},
    {"AngleCarriedToTheDescendants", nullptr, [] { return adjustSelectedLimb(kAngleXY, 1.25); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         EXPECT_FLOAT_EQ(limbOf(a, 2, LEGUPR).angleXY, 1.25f);
         // The command sets an absolute angle, and the descendants are turned by the difference.
         // Were LEGUPR at 0.5, the delta would be 0.75, and a LEGDOWNR at 0.25 would end at 1.0.
         // The subtraction is done in double and rounded to float once.
         const float delta = float(1.25 - double(limbOf(b, 2, LEGUPR).angleXY));
         EXPECT_FLOAT_EQ(limbOf(a, 2, LEGDOWNR).angleXY, limbOf(b, 2, LEGDOWNR).angleXY + delta);
         EXPECT_FLOAT_EQ(limbOf(a, 2, FEETR).angleXY, limbOf(b, 2, FEETR).angleXY + delta);
         EXPECT_EQ(limbOf(a, 2, LEGUPL).angleXY, limbOf(b, 2, LEGUPL).angleXY);
         EXPECT_EQ(limbOf(a, 2, LEGUPR).angleYZ, limbOf(b, 2, LEGUPR).angleYZ);
         othersKept(a, b, 2);
     },
     kEdit},
    {"LengthOfTheLimbAlone", nullptr, [] { return adjustSelectedLimb(kLength, 0.75); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         EXPECT_FLOAT_EQ(limbOf(a, 2, LEGUPR).length, 0.75f);
         // Unlike an angle, a length is not carried down to the limbs below.
         EXPECT_EQ(limbOf(a, 2, LEGDOWNR).length, limbOf(b, 2, LEGDOWNR).length);
         othersKept(a, b, 2);
     },
     kEdit},
    {"DragTurn", nullptr, [] { return dragTurnLimb(LEGUPR, 0.25f, -0.5f); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         // A drag adds to the angles it finds, where adjustSelectedLimb replaces the value; the
         // foot two joints down gets the same turn.
         EXPECT_FLOAT_EQ(limbOf(a, 2, LEGUPR).angleXY, limbOf(b, 2, LEGUPR).angleXY + 0.25f);
         EXPECT_FLOAT_EQ(limbOf(a, 2, LEGUPR).angleZX, limbOf(b, 2, LEGUPR).angleZX - 0.5f);
         EXPECT_FLOAT_EQ(limbOf(a, 2, FEETR).angleXY, limbOf(b, 2, FEETR).angleXY + 0.25f);
         othersKept(a, b, 2);
     },
     kEdit},
    {"DragStretch", nullptr, [] { return dragStretchLimb(LEGUPR, 0.125f); },
     [](const FrameSequence& a, const FrameSequence& b, const EditorState&) {
         EXPECT_FLOAT_EQ(limbOf(a, 2, LEGUPR).length, limbOf(b, 2, LEGUPR).length + 0.125f);
         EXPECT_EQ(limbOf(a, 2, LEGDOWNR).length, limbOf(b, 2, LEGDOWNR).length);
     },
     kEdit},
    {"NewDocument", nullptr, [] { return makeNewDocument(); },
     [](const FrameSequence& a, const FrameSequence&, const EditorState& s) {
         // Starting a new document is itself undoable: the test goes on to undo it and expects all
         // five frames back.
         ASSERT_EQ(a.count(), 1);
         EXPECT_TRUE(sameStoredValues(only(a.frameAt(0)), only(standingFrame())));
         EXPECT_EQ(s.currentFrame, 0);
         EXPECT_EQ(documentName(), "");
         EXPECT_FALSE(documentChanged());
     },
     kEdit | kCurrentFrameChanged | kNameChanged},
};

// SessionTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EveryCommand : public SessionTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EveryCommand, DoesItsChangeTellsTheViewsOnceAndIsUndoneAndRedone) {
    const CommandCase& c = GetParam();
    if (c.prepare) c.prepare();
    // Frame and document are recorded after the preparation, which may have moved to another
    // frame. The takeNotes() call below discards notifications sent so far, so that only the
    // command's own are counted.
    const std::int32_t frame = state.currentFrame;
    const FrameSequence before = document();
    takeNotes();

    ASSERT_EQ(c.command(), kCommandDone);
    c.check(document(), before, state);
    EXPECT_EQ(takeNotes(), std::vector<unsigned>{c.changes});
    const FrameSequence after = document();
    const std::int32_t frameAfter = state.currentFrame;

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), before));
    EXPECT_EQ(state.currentFrame, frame);
    EXPECT_EQ(state.selectedLimb, LEGUPR);
    EXPECT_FALSE(canUndo()) << "more than one step";
    const std::vector<unsigned> undone = takeNotes();
    ASSERT_EQ(undone.size(), 1u);
    // Only the shared flags are required, because undoing some commands also changes the current
    // frame or the name.
    EXPECT_EQ(undone[0] & kEdit, kEdit);

    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), after));
    EXPECT_EQ(state.currentFrame, frameAfter);
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryCommand, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
