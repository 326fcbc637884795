// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"


namespace {

// -0.5 truncates toward zero to frame 0; rounding down would give the last.
struct WrapCase {
    double typed;
    int expected;
};

// The lists depend only on kLimbParents and not on angles, so an empty frame rebuilt on the rig
// serves as the model for any pose.
void expectRigLists(const Frame& frame) {
    Frame rig;
    rebuildHierarchy(rig, kLimbParents);
    for (int k = 0; k < kLimbCount; ++k) {
        EXPECT_EQ(frame.limbs[k].parent, kLimbParents[k]) << k;
        EXPECT_EQ(frame.limbs[k].children, rig.limbs[k].children) << k;
    }
}

}  // namespace

TEST_F(ShownPanelTest, FrameNumberWrapsAroundFiveFrames) {
    // This is no modulo: whatever lies past the last frame goes to 0 and whatever lies below 0
    // goes to the last, so 7 gives 0 and not 2. The spin's lower bound is -1, so GTK already turns
    // -3 into -1.
    const WrapCase cases[] = {{5, 0}, {-1, 4}, {7, 0}, {-3, 4}, {2.9, 2}, {4, 4}, {-0.5, 0}};
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // No case expects frame 1, so each one has to move the editor to pass.
        setSpin("spinframenumber", 1);
        ASSERT_EQ(state.currentFrame, 1);
        setSpin("spinframenumber", c.typed);
        EXPECT_EQ(state.currentFrame, c.expected);
        // The spin must be rewritten with the wrapped number and not keep what was typed.
        EXPECT_EQ(shown("spinframenumber"), c.expected);
        EXPECT_EQ(shown("spininterval"), document().interval(c.expected));
        EXPECT_NEAR(shown("spinxy"), limb(c.expected, TORSO).angleXY * 572.95776, 1e-3);
    }
}

TEST_F(ShownPanelTest, StepsPastEitherEndWrap) {
    setSpin("spinframenumber", 0);
    // An increment of 0 uses the spin's own step of 1. From 0 this reaches -1, which the range
    // allows just so that it can wrap to 4; the step forward then reaches 5 and wraps to 0.
    gtk_spin_button_spin(spin("spinframenumber"), GTK_SPIN_STEP_BACKWARD, 0);
    pumpEvents();
    EXPECT_EQ(state.currentFrame, 4);
    gtk_spin_button_spin(spin("spinframenumber"), GTK_SPIN_STEP_FORWARD, 0);
    pumpEvents();
    EXPECT_EQ(state.currentFrame, 0);
}

TEST_F(ShownPanelTest, NewFrameCopiesTheLastFrameWith500Milliseconds) {
    // Neither the first nor the last frame, which shows that the new one is appended at the end
    // and not inserted after the current one.
    setSpin("spinframenumber", 2);
    click("buttonnew");
    ASSERT_EQ(document().count(), 6);
    EXPECT_EQ(state.currentFrame, 5);
    EXPECT_EQ(document().interval(5), 500);
    EXPECT_EQ(document().frequency(5), document().frequency(4));
    EXPECT_EQ(document().easing(5), document().easing(4));
    Frame expected = frame(4);
    expected.interval = 500;
    EXPECT_TRUE(sameStoredValues(frame(5), expected));
    EXPECT_EQ(shown("spinframenumber"), 5);
    EXPECT_EQ(shown("spininterval"), 500);
}

TEST_F(PanelTest, DeleteKeepsTheOnlyFrameAndRefreshes) {
    buildPanel();
    showPanel();
    startEditing(1);
    // Written behind the panel's back, so the spin shows 572.958 only if the refused deletion
    // still refreshes.
    document().limbsAt(0)[TORSO].angleXY = 1.0f;   // not shown yet
    click("buttondelete");
    EXPECT_EQ(document().count(), 1);
    EXPECT_EQ(state.currentFrame, 0);
    EXPECT_NEAR(shown("spinxy"), 572.95776, 1e-3);
}

TEST_F(PanelTest, DeleteOfFrameZeroShowsTheFormerFrameOne) {
    buildPanel();
    showPanel();
    startEditing(3);
    // A copy, because the deletion changes the document in place.
    const FrameSequence before = document();
    click("buttondelete");
    ASSERT_EQ(document().count(), 2);
    EXPECT_EQ(state.currentFrame, 0);
    // The index stays 0 while the later frames move down by one.
    EXPECT_TRUE(sameStoredValues(frame(0), before.frameAt(1)));
    EXPECT_EQ(shown("spininterval"), before.interval(1));
}

TEST_F(PanelTest, DeleteOfTheLastFrameMovesToTheNewLastFrame) {
    buildPanel();
    showPanel();
    startEditing(3);
    // Index 2 is gone after the deletion, so the editor must fall back to 1, whose values have not
    // moved.
    setSpin("spinframenumber", 2);
    const FrameSequence before = document();
    click("buttondelete");
    ASSERT_EQ(document().count(), 2);
    EXPECT_EQ(state.currentFrame, 1);
    EXPECT_TRUE(sameStoredValues(frame(1), before.frameAt(1)));
    EXPECT_EQ(shown("spinframenumber"), 1);
    EXPECT_EQ(shown("spininterval"), before.interval(1));
}

TEST_F(ShownPanelTest, PasteBringsBackTheCopiedFrame) {
    setSpin("spinframenumber", 1);
    // Copied by value: frame(1) refers into the document, which the edits below change.
    const Frame atCopy = frame(1);
    const double shownAtCopy = shown("spinxy");
    click("buttoncopy");
    EXPECT_EQ(shown("spinxy"), shownAtCopy);
    EXPECT_TRUE(sameStoredValues(frame(1), atCopy));

    setSpin("spinxy", 1200);
    setSpin("spininterval", 4321);
    // Frame 1 starts with easing 1, so picking LINEAR is a real change.
    pickItem("combotoin", LINEAR);
    // Makes sure the edits took effect; otherwise the paste would have nothing to bring back.
    ASSERT_FALSE(sameStoredValues(frame(1), atCopy));
    click("buttonpaste");
    EXPECT_TRUE(sameStoredValues(frame(1), atCopy));
    EXPECT_EQ(shown("spinxy"), shownAtCopy);
    EXPECT_EQ(shown("spininterval"), atCopy.interval);

    // The clipboard can go to another frame too.
    setSpin("spinframenumber", 3);
    click("buttonpaste");
    EXPECT_TRUE(sameStoredValues(frame(3), atCopy));
}

TEST_F(ShownPanelTest, PasteBeforeAnyCopyGivesTheZeroPoseOnTheRig) {
    setSpin("spinframenumber", 2);
    click("buttonpaste");
    EXPECT_TRUE(sameStoredValues(frame(2), Frame{}));
    // sameStoredValues ignores the links between limbs, so a pasted frame without its rig would
    // pass the line above.
    expectRigLists(frame(2));
    EXPECT_EQ(shown("spinxy"), 0);
    EXPECT_EQ(shown("spinlength"), 0);

    // Alter Children still follows the rig: TORSO carries NECK.
    setActive("checkalter", true);
    setSpin("spinxy", 900);
    // 900 tenths of a degree are 90 degrees, or pi / 2 radians. NECK started at 0 and receives the
    // same turn as its parent.
    EXPECT_FLOAT_EQ(limb(2, NECK).angleXY, 1.5707963f);
    // WAIST does not hang from TORSO, so it must stay put.
    EXPECT_EQ(limb(2, WAIST).angleXY, 0.0f);
}
