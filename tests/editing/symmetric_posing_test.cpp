// SPDX-License-Identifier: GPL-3.0-or-later
// Symmetric Posing: an edit of a left or right limb, however it is made,
// gives its partner (and the partners of the limbs the edit carried over to)
// the pose Copy Side would give them, in the same undo step.

#include "session_fixture.h"

#include "editing/command_status.h"
#include "editing/document_change.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "pose/symmetry.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// Makes the same edit twice from the same start, first with symmetricPosing left off and then with
// it set to 1, and checks that the second result is the first plus the mirrored partners. The
// expected partners come from running copySide on the plain result, so no mirrored angles are
// written down here. Limbs are compared bit by bit, without a tolerance, which even tells 0.0 from
// -0.0. An undo must run between the two passes so that both start alike, and another at the end
// shows that one step takes back both sides.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Covers the angles, the length and the orientation. A limb's position is not compared, so a joint
// that merely moved along with its parent does not count as a difference.
bool sameLimb(const Limb& a, const Limb& b) {
    return sameBits(a.angleXY, b.angleXY) && sameBits(a.angleYZ, b.angleYZ) && sameBits(a.angleZX, b.angleZX) &&
           sameBits(a.length, b.length) && sameBits(a.orientation.w, b.orientation.w) &&
           sameBits(a.orientation.x, b.orientation.x) && sameBits(a.orientation.y, b.orientation.y) &&
           sameBits(a.orientation.z, b.orientation.z);
}

struct SymmetricCase {
    const char* name;
    std::int32_t limb;          // selected, and edited
    std::int32_t alterChildren;
    // Runs twice in one test, so it must give the same result both times from the same document.
    std::function<void()> edit;
    BodySide side;                        // the side the edit is made on
    std::vector<std::int32_t> mirrored;   // the limbs that take the mirrored pose
};

void PrintTo(const SymmetricCase& c, std::ostream* os) { *os << c.name; }

// A failed ASSERT leaves just this helper; the calling test goes on, already marked as failed.
void typed(LimbValue which, double target) { ASSERT_EQ(adjustSelectedLimb(which, target), kCommandDone); }

// A spin held: the value stepped from where it is, a few times.
void stepped(LimbValue which, double step) {
    for (int i = 0; i < 3; ++i) {
        // Looked up again on each pass so that the steps add up: three of 0.0872665 ask for about
        // 0.26 in all.
        const Limb& limb = session.scene.frameAt(0, session.state.currentFrame).limbs[session.state.selectedLimb];
        // Indexed by `which`, so the list must keep the order of LimbValue's numbers.
        const double values[] = {limb.angleXY, limb.angleYZ, limb.angleZX, limb.length};
        ASSERT_EQ(adjustSelectedLimb(which, values[which] + step), kCommandDone);
    }
}

// Shared by both reaching cases. Reaching turns the two limbs above or at the end, which is why
// the foot's case mirrors LEGUPR and LEGDOWNR but not FEETR.
const float kUpper[] = {0.3f, -0.15f, 0.2f};
const float kLower[] = {-0.4f, 0.1f, 0.05f};

// An empty mirrored list asks that the edit give exactly its plain result, and then the side has
// no influence on what is expected.
const SymmetricCase kCases[] = {
    {"typed XY, carried to the forearm", ARMUPL, 1, [] { typed(kAngleXY, 1.25); }, BodySide::Left,
     {ARMUPR, ARMDOWNR}},
    {"typed YZ, alone", LEGUPR, 0, [] { typed(kAngleYZ, -0.5); }, BodySide::Right, {LEGUPL}},
    {"typed length, which never carries over", ARMDOWNR, 1, [] { typed(kLength, 0.8); }, BodySide::Right,
     {ARMDOWNL}},
    {"stepped ZX", FEETR, 1, [] { stepped(kAngleZX, 0.0872665); }, BodySide::Right, {FEETL}},
    {"dragged, carried down the leg", LEGUPL, 1, [] { ASSERT_EQ(dragTurnLimb(LEGUPL, 0.2f, -0.3f), kCommandDone); },
     BodySide::Left, {LEGUPR, LEGDOWNR, FEETR}},
    {"dragged, alone", ARMDOWNL, 0, [] { ASSERT_EQ(dragTurnLimb(ARMDOWNL, -0.6f, 0.1f), kCommandDone); },
     BodySide::Left, {ARMDOWNR}},
    {"stretched", ARMUPR, 1, [] { ASSERT_EQ(dragStretchLimb(ARMUPR, 0.125f), kCommandDone); }, BodySide::Right,
     {ARMUPL}},
    {"reached with the left foot", FEETL, 1, [] { ASSERT_EQ(reachLimbEnd(FEETL, kUpper, kLower), kCommandDone); },
     BodySide::Left, {LEGUPR, LEGDOWNR}},
    {"reached with the right hand", ARMDOWNR, 1,
     [] { ASSERT_EQ(reachLimbEnd(ARMDOWNR, kUpper, kLower), kCommandDone); }, BodySide::Right, {ARMUPL, ARMDOWNL}},
    // The middle of the body has no partner, even where the edit reaches
    // both arms.
    {"torso, carried to both arms", TORSO, 1, [] { typed(kAngleXY, 0.4); }, BodySide::Right, {}},
    {"neck dragged", NECK, 0, [] { ASSERT_EQ(dragTurnLimb(NECK, 0.3f, 0.2f), kCommandDone); }, BodySide::Right, {}},
};

// SessionTest already brings the test base class, so the case comes in through WithParamInterface;
// TestWithParam would bring a second one.
class SymmetricPosing : public SessionTest, public ::testing::WithParamInterface<SymmetricCase> {};

TEST_P(SymmetricPosing, MirrorsTheEditOntoThePartnersInTheSameUndoStep) {
    const SymmetricCase& c = GetParam();
    state.alterChildren = c.alterChildren;
    ASSERT_EQ(chooseLimb(c.limb), kCommandDone);
    // Taken after the limb is chosen: choosing must not be an undo step, or canUndo() would still
    // be true at the end.
    const FrameSequence start = document();
    const Frame before = document().frameAt(2);

    // Off, the edit is today's: the partners keep every bit.
    c.edit();
    const Frame plain = document().frameAt(2);
    for (const std::int32_t k : c.mirrored) EXPECT_TRUE(sameLimb(plain.limbs[k], before.limbs[k])) << k;
    ASSERT_EQ(undoChange(), kCommandDone);
    // The second pass is comparable with the first only from the very same values, hence an
    // ASSERT.
    ASSERT_TRUE(sameStoredValues(document(), start));

    state.symmetricPosing = 1;
    c.edit();
    Frame copied = plain;
    copySide(copied, c.side);
    Frame expected = plain;
    // Takes just the listed limbs from the copied side. For "typed YZ, alone" that is LEGUPL;
    // LEGDOWNL must stay as the plain edit left it, whatever copySide did to it.
    for (const std::int32_t k : c.mirrored) expected.limbs[k] = copied.limbs[k];
    const Frame& after = document().frameAt(2);
    for (int k = TORSO; k < kLimbCount; ++k) EXPECT_TRUE(sameLimb(after.limbs[k], expected.limbs[k])) << "limb " << k;
    for (const int other : {0, 1, 3, 4}) {
        for (int k = TORSO; k < kLimbCount; ++k) {
            EXPECT_TRUE(sameLimb(document().frameAt(other).limbs[k], start.frameAt(other).limbs[k]))
                << "frame " << other << " limb " << k;
        }
    }

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameStoredValues(document(), start));
    EXPECT_FALSE(canUndo()) << "the partners' change was a step of its own";
}

INSTANTIATE_TEST_SUITE_P(Edits, SymmetricPosing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SymmetricCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "typed
                             // YZ, alone" becomes "typedYZalone". Two cases must not become equal
                             // this way.
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')) name += *c;
                             }
                             return name;
                         });

// A drag of many steps stays one step that puts both sides back.
TEST_F(SessionTest, ASymmetricDragIsOneUndoStep) {
    state.symmetricPosing = 1;
    ASSERT_EQ(chooseLimb(ARMUPR), kCommandDone);
    const FrameSequence start = document();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(dragTurnLimb(ARMUPR, 0.05f, -0.02f), kCommandDone);
    // The copy is mirrored from the right side as it stands after all five drags, so the left side
    // has to follow the last one too.
    Frame mirrored = document().frameAt(2);
    copySide(mirrored, BodySide::Right);
    EXPECT_TRUE(sameLimb(document().frameAt(2).limbs[ARMUPL], mirrored.limbs[ARMUPL]));
    EXPECT_TRUE(sameLimb(document().frameAt(2).limbs[ARMDOWNL], mirrored.limbs[ARMDOWNL]));
    EXPECT_EQ(undoStepsBack(), 1);
    EXPECT_TRUE(sameStoredValues(document(), start));
}

}  // namespace
