// SPDX-License-Identifier: GPL-3.0-or-later
// The reach of a hand or foot: its arm or leg turned as one undo step, and
// refused on a limb that ends no arm or leg.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"

#include <cstring>

namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class ReachCommand : public SessionTest {};

// Steps of one drag on the right foot: the upper and lower leg take every
// increment, the foot and the rest of the frame nothing, and one undo gives
// back every angle bit for bit.
TEST_F(ReachCommand, TurnsTheChainOnlyAndIsUndoneInOneStep) {
    ASSERT_EQ(chooseLimb(FEETR), kCommandDone);
    const FrameSequence start = document();
    const float steps[][2][3] = {{{0.1f, 0.0f, -0.2f}, {0.3f, 0.05f, 0.0f}},
                                 {{-0.04f, 0.0f, 0.25f}, {0.0f, 0.0f, 0.125f}},
                                 {{0.5f, -0.1f, 0.0f}, {-0.75f, 0.0f, 0.3f}}};
    Frame expected = document().frameAt(2);
    for (const auto& step : steps) {
        ASSERT_EQ(reachLimbEnd(FEETR, step[0], step[1]), kCommandDone);
        for (int i = 0; i < 2; ++i) {
            Limb& limb = expected.limbs[i == 0 ? LEGUPR : LEGDOWNR];
            limb.angleXY = float(double(limb.angleXY) + double(step[i][0]));
            limb.angleYZ = float(double(limb.angleYZ) + double(step[i][1]));
            limb.angleZX = float(double(limb.angleZX) + double(step[i][2]));
        }
    }
    const Frame& after = document().frameAt(2);
    for (int i = 0; i < kLimbCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameBits(after.limbs[i].angleXY, expected.limbs[i].angleXY));
        EXPECT_TRUE(sameBits(after.limbs[i].angleYZ, expected.limbs[i].angleYZ));
        EXPECT_TRUE(sameBits(after.limbs[i].angleZX, expected.limbs[i].angleZX));
        EXPECT_TRUE(sameBits(after.limbs[i].length, expected.limbs[i].length));
    }
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), start));
    EXPECT_FALSE(canUndo()) << "more than one step";
    EXPECT_EQ(state.selectedLimb, FEETR);
}

TEST_F(ReachCommand, ADragOfItsOwnIsAStepOfItsOwn) {
    ASSERT_EQ(chooseLimb(ARMDOWNL), kCommandDone);
    const float turn[] = {0.2f, 0.0f, 0.1f};
    ASSERT_EQ(reachLimbEnd(ARMDOWNL, turn, turn), kCommandDone);
    closeUndoStep();
    ASSERT_EQ(reachLimbEnd(ARMDOWNL, turn, turn), kCommandDone);
    EXPECT_EQ(undoStepsBack(), 2);
}

// A limb that ends no chain, or one that is not the selected limb, is
// refused and the document and its history are left as they were.
TEST_F(ReachCommand, IsRefusedOnALimbWithoutAChainOrNotSelected) {
    const float turn[] = {0.2f, 0.1f, -0.3f};
    const struct {
        std::int32_t selected, end;
    } cases[] = {{TORSO, TORSO}, {NECK, NECK}, {ARMUPR, ARMUPR}, {LEGUPL, LEGUPL}, {WAIST, WAIST},
                 {LEGUPR, FEETR}, {ARMDOWNR, ARMDOWNL}};
    const FrameSequence start = document();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        ASSERT_EQ(chooseLimb(c.selected), kCommandDone);
        EXPECT_EQ(reachLimbEnd(c.end, turn, turn), kOutOfRange);
        EXPECT_TRUE(sameStoredValues(document(), start));
        EXPECT_FALSE(canUndo());
    }
}

}  // namespace
