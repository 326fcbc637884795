// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Shortest Turns as a command: one undo step over the frames it was
// given, nothing recorded where every turn is short already, and refused on
// frames the document does not have.

#include "session_fixture.h"

#include "anim/long_turns.h"
#include "editing/command_status.h"
#include "editing/history_commands.h"
#include "editing/frame_commands.h"
#include "editing/turn_commands.h"
#include "pose/float_bits.h"

namespace {

class ShortestTurnsCommand : public SessionTest {
protected:
    // Frame i's right upper arm a full turn further on its XY angle: the
    // same pose, each of its transitions the long way round.
    void turnArm(std::int32_t i) {
        Frame frame = scene.frameAt(0, i);
        Limb& arm = frame.limbs[ARMUPR];
        arm.angleXY = static_cast<float>(double(arm.angleXY) + 2.0 * kHalfTurn);
        arm.orientation.fromAngles(arm.angleXY, arm.angleYZ, arm.angleZX);
        scene.assignPose(0, i, frame);
    }
};

TEST_F(ShortestTurnsCommand, ShortensTheGivenFramesInOneUndoStep) {
    turnArm(2);
    const FrameSequence start = document();
    ASSERT_TRUE(startsLongTurn(scene, 1));
    ASSERT_TRUE(startsLongTurn(scene, 2));
    std::int32_t stillLong = -1;
    ASSERT_EQ(shortenTurnsOf(2, 1, &stillLong), kCommandDone);
    EXPECT_EQ(stillLong, 0);
    for (std::int32_t i = 0; i + 1 < scene.count(); ++i) EXPECT_FALSE(startsLongTurn(scene, i)) << i;
    EXPECT_EQ(undoStepsBack(), 1);
    EXPECT_TRUE(sameStoredValues(document(), start));
}

TEST_F(ShortestTurnsCommand, RecordsNothingWhereEveryTurnIsShort) {
    ASSERT_FALSE(startsLongTurn(scene, 1));
    ASSERT_EQ(shortenTurnsOf(0, scene.count()), kCommandDone);
    EXPECT_FALSE(canUndo());
}

TEST_F(ShortestTurnsCommand, RefusesFramesTheDocumentDoesNotHave) {
    turnArm(2);
    const FrameSequence start = document();
    const struct {
        std::int32_t first, count;
    } cases[] = {{-1, 2}, {0, 0}, {4, 2}, {5, 1}, {0, 6}, {2, -1}, {1, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        SCOPED_TRACE(c.count);
        EXPECT_EQ(shortenTurnsOf(c.first, c.count), kOutOfRange);
        EXPECT_TRUE(sameStoredValues(document(), start));
        EXPECT_FALSE(canUndo());
    }
}

// On a selection of frames 1 and 3 both long arms turn the short way, frame 2
// between them keeps every value, and it is one undo step; without frame 3
// selected its turns stay long.
TEST_F(ShortestTurnsCommand, ShortensTheSelectedFramesAndLeavesTheOthers) {
    turnArm(1);
    turnArm(3);
    const FrameSequence start = document();
    FrameSelection both = FrameSelection::single(1);
    both.toggle(3);
    ASSERT_EQ(selectFrames(both), kCommandDone);
    ASSERT_EQ(shortenSelectedTurns(), kCommandDone);
    for (std::int32_t i = 0; i + 1 < scene.count(); ++i) EXPECT_FALSE(startsLongTurn(scene, i)) << i;
    for (const std::int32_t kept : {0, 2, 4}) {
        for (int k = 0; k < kLimbCount; ++k) {
            const Limb& now = scene.frameAt(0, kept).limbs[k];
            const Limb& before = start.frameAt(kept).limbs[k];
            EXPECT_EQ(bitsOf(now.angleXY), bitsOf(before.angleXY)) << kept << " " << k;
            EXPECT_EQ(bitsOf(now.angleYZ), bitsOf(before.angleYZ)) << kept << " " << k;
            EXPECT_EQ(bitsOf(now.angleZX), bitsOf(before.angleZX)) << kept << " " << k;
        }
    }
    EXPECT_EQ(undoStepsBack(), 1);
    EXPECT_TRUE(sameStoredValues(document(), start));

    ASSERT_EQ(selectFrames(FrameSelection::single(1)), kCommandDone);
    ASSERT_EQ(shortenSelectedTurns(), kCommandDone);
    EXPECT_FALSE(startsLongTurn(scene, 0));
    EXPECT_TRUE(startsLongTurn(scene, 2));
    EXPECT_TRUE(startsLongTurn(scene, 3));
}

}  // namespace
