// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "panel/panel_refresh.h"

#include <cmath>

namespace {

// Checks the conversion between what the panel shows and what is stored, in both directions, and
// that merely showing a value stores nothing. Angles go from radians to tenths of a degree,
// lengths to thousandths and opacity to percent. Tests that write to state or the document
// directly must refresh the panel or move to the frame before the widgets follow; edits made
// through the widgets land in the current frame, and limb edits in the selected limb. Comparing
// with a snapshot or a fresh makeSequence(5) reveals an unwanted write.
constexpr float kHalfPi = 1.5707963267948966f;

// The pointer to member lets one loop check different fields of Limb, each against the spin that
// edits it.
struct EditCase {
    const char* spin;
    double value;
    float Limb::*field;
    float expected;
};

}  // namespace

TEST_F(ShownPanelTest, RefreshShowsTenthsOfADegreeThousandthsAndPercent) {
    state.selectedLimb = ARMUPL;
    state.currentFrame = 2;
    Limb& armupl = document().limbsAt(2)[ARMUPL];
    armupl.angleXY = 0.5f;
    armupl.angleYZ = -1.0f;
    armupl.angleZX = 2.0f;
    armupl.length = 1.234f;
    state.onionOpacity = 0.25f;
    state.alterChildren = 0;
    state.showEnvironment = 0;
    document().setInterval(2, 1234);
    document().setFrequency(2, 17);
    document().setEasing(2, SINUS);
    // The combo still shows the old easing, since writing to the document does not reach the
    // widgets. The SINUS found below therefore comes from refreshPanel.
    ASSERT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), LINEAR);
    refreshPanel();

    EXPECT_NEAR(shown("spinxy"), 286.47888, 1e-4);
    EXPECT_NEAR(shown("spinyz"), -572.95776, 1e-4);
    // Neighbouring float32 values near 1146 lie about 0.00012 apart, so the tolerance of the
    // smaller angles would be too tight here.
    EXPECT_NEAR(shown("spinzx"), 1145.91552, 1e-3);
    EXPECT_NEAR(shown("spinlength"), 1234.0, 1e-3);
    EXPECT_NEAR(shown("spinonion"), 25.0, 1e-5);
    EXPECT_EQ(shown("spininterval"), 1234);
    EXPECT_EQ(shown("spinfreq"), 17);
    EXPECT_EQ(shown("spinframenumber"), 2);
    // Items are counted from TORSO, which is limb 1, hence the minus one.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combolimbs"))), ARMUPL - 1);
    EXPECT_STREQ(gtk_entry_get_text(comboEntry("combolimbs")), "ARMUPL");
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), SINUS);
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("checkalter"))));
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("checkenviroment"))));
}

TEST_F(ShownPanelTest, EditsConvertIntoTheSelectedLimb) {
    // 900 tenths are 90 degrees, half of pi; 3600 are a full turn, four times that; 1500
    // thousandths are a length of 1.5.
    const EditCase cases[] = {
        {"spinxy", 900, &Limb::angleXY, kHalfPi},
        {"spinyz", -450, &Limb::angleYZ, -kHalfPi / 2},
        {"spinzx", 3600, &Limb::angleZX, 4 * kHalfPi},
        {"spinlength", 1500, &Limb::length, 1.5f},
        {"spinlength", 7, &Limb::length, 0.007f},
    };
    state.alterChildren = 0;
    state.selectedLimb = LEGUPR;
    state.currentFrame = 1;
    // State was set directly, so the spins must be brought to LEGUPR of frame 1 before they are
    // edited.
    refreshPanel();
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.spin);
        setSpin(c.spin, c.value);
        // The delta is stored as float32, so the result is within its rounding.
        EXPECT_NEAR(limb(1, LEGUPR).*c.field, c.expected, 1e-6);
    }
    // Edits go to the selected limb of the current frame only.
    const FrameSequence untouched = makeSequence(5);
    EXPECT_TRUE(sameStoredValues(frame(0), untouched.frameAt(0)));
    EXPECT_TRUE(sameStoredValues(frame(2), untouched.frameAt(2)));
    EXPECT_EQ(limb(1, LEGUPL).angleXY, untouched.frameAt(1).limbs[LEGUPL].angleXY);
}

TEST_F(ShownPanelTest, SettingsConvertAndTruncateTowardZero) {
    state.currentFrame = 3;
    refreshPanel();
    setSpin("spinonion", 25);
    EXPECT_EQ(state.onionOpacity, 0.25f);
    // 1234.9 must give 1234 and 3.7 must give 3; rounding to the nearest would give 1235 and 4.
    setSpin("spininterval", 1234.9);
    EXPECT_EQ(document().interval(3), 1234);
    setSpin("spinfreq", 3.7);
    EXPECT_EQ(document().frequency(3), 3);
    pickItem("combotoin", SINUS);
    EXPECT_EQ(document().easing(3), SINUS);
    pickItem("combotoin", LINEAR);
    EXPECT_EQ(document().easing(3), LINEAR);
    setActive("checkalter", false);
    EXPECT_EQ(state.alterChildren, 0);
    setActive("checkalter", true);
    EXPECT_EQ(state.alterChildren, 1);
    setActive("checkenviroment", false);
    EXPECT_EQ(state.showEnvironment, 0);
    setActive("checkenviroment", true);
    EXPECT_EQ(state.showEnvironment, 1);
}

TEST_F(ShownPanelTest, AngleEditReachesTheDescendantsOnlyWithAlterChildren) {
    // TORSO carries NECK, both arms and the forearms; WAIST and the legs hang elsewhere.
    const int descendants[] = {NECK, ARMUPR, ARMUPL, ARMDOWNR, ARMDOWNL};
    const int others[] = {WAIST, LEGUPR, LEGUPL, LEGDOWNR, LEGDOWNL, FEETR, FEETL};
    for (int alter : {1, 0}) {
        SCOPED_TRACE(alter);
        // A new document in each round undoes the edits of the round before, so both rounds can be
        // compared with the same makeSequence(5).
        startEditing(5);
        setActive("checkalter", alter == 1);
        const FrameSequence before = makeSequence(5);
        // The detour over 0 makes two edits whose deltas add up: (0 - old) + (half pi - 0). The
        // descendants must end up moved by that sum, as if there had been one edit.
        setSpin("spinxy", 0);
        setSpin("spinxy", 900);
        EXPECT_FLOAT_EQ(limb(0, TORSO).angleXY, kHalfPi);
        for (int k : descendants) {
            const float old = before.frameAt(0).limbs[k].angleXY;
            if (alter == 1) {
                // Descendants turn by the same amount as TORSO and are not set to its angle: if
                // TORSO went from 0.2 to 1.57, a child at 0.5 would end near 1.87.
                EXPECT_NEAR(limb(0, k).angleXY, old + (kHalfPi - before.frameAt(0).limbs[TORSO].angleXY), 1e-6) << k;
            } else {
                EXPECT_EQ(limb(0, k).angleXY, old) << k;
            }
        }
        for (int k : others) EXPECT_EQ(limb(0, k).angleXY, before.frameAt(0).limbs[k].angleXY) << k;

        // The length goes to the selected limb only, in both cases.
        setSpin("spinlength", 2000);
        EXPECT_FLOAT_EQ(limb(0, TORSO).length, 2.0f);
        for (int k : descendants) EXPECT_EQ(limb(0, k).length, before.frameAt(0).limbs[k].length) << k;
    }
}

TEST_F(ShownPanelTest, SelectingALimbShowsItAndMovesNoAngle) {
    setActive("checkalter", true);
    const FrameSequence before = makeSequence(5);
    // TORSO is selected at the start, and picking the active item again signals no change.
    // Counting down makes the first pick a real one.
    for (int k = FEETL; k >= TORSO; --k) {
        pickItem("combolimbs", k - 1);
        ASSERT_EQ(state.selectedLimb, k);
        EXPECT_NEAR(shown("spinxy"), limb(0, k).angleXY * 572.95776, 1e-3) << k;
        EXPECT_NEAR(shown("spinzx"), limb(0, k).angleZX * 572.95776, 1e-3) << k;
        EXPECT_NEAR(shown("spinlength"), limb(0, k).length * 1000.0, 1e-3) << k;
    }
    // Altering children is on, so an angle written back during a selection would spread to other
    // limbs and show up here.
    EXPECT_TRUE(sameStoredValues(document(), before));
}

// Focus leaving a spin, Return in it and a click on its arrows read its text
// back (gtk_spin_button_update); frame 1's values lie between whole tenths
// and thousandths, and ARMUPR carries ARMDOWNR.
TEST_F(ShownPanelTest, LeavingALimbSpinUntouchedKeepsTheStoredValue) {
    const FrameSequence before = makeSequence(5);
    setSpin("spinframenumber", 1);
    pickItem("combolimbs", ARMUPR - 1);
    for (const char* name : {"spinxy", "spinyz", "spinzx", "spinlength"}) {
        // The update parses the displayed text, which is rounded to the spin's digits. Taking that
        // for an edit would replace the stored value with the rounded one, and for an angle could
        // turn ARMDOWNR as well.
        gtk_spin_button_update(spin(name));
        pumpEvents();
        EXPECT_TRUE(sameStoredValues(document(), before)) << name;
    }
    // Typed text still counts.
    gtk_entry_set_text(GTK_ENTRY(spin("spinxy")), "450");
    gtk_spin_button_update(spin("spinxy"));
    pumpEvents();
    EXPECT_FLOAT_EQ(limb(1, ARMUPR).angleXY, kHalfPi / 2);
}

TEST_F(ShownPanelTest, ShowingValuesBeyondTheRangesKeepsThemAsStored) {
    Limb& torso = document().limbsAt(1)[TORSO];
    torso.angleXY = 7.5f;      // beyond +360 degrees
    torso.angleYZ = -6.9f;     // beyond -360 degrees
    torso.length = 12.5f;      // beyond 10
    document().setInterval(1, 25000);
    const FrameSequence stored = document();

    setSpin("spinframenumber", 1);
    // 7.5 rad would be about 4297 tenths and -6.9 rad about -3953, so the spins stop at their
    // limits of 3600 and -3600 while the document keeps the real values.
    EXPECT_EQ(shown("spinxy"), 3600);
    EXPECT_EQ(shown("spinyz"), -3600);
    EXPECT_EQ(shown("spinlength"), 10000);
    EXPECT_EQ(shown("spininterval"), 10000);
    // Leaving and coming back, first by limb and then by frame, fills the spins with the limited
    // values again; storing any of them would break the comparison below.
    pickItem("combolimbs", NECK - 1);
    pickItem("combolimbs", TORSO - 1);
    setSpin("spinframenumber", 0);
    setSpin("spinframenumber", 1);
    EXPECT_TRUE(sameStoredValues(document(), stored));

    // Until the user edits that control.
    setSpin("spininterval", 9000);
    // An edit made by the user does replace the stored 25000, since 9000 lies within the spin's
    // range.
    EXPECT_EQ(document().interval(1), 9000);
}

TEST_F(ShownPanelTest, TypingIntoTheLimbComboKeepsTheSelection) {
    pickItem("combolimbs", ARMDOWNR - 1);
    gtk_entry_set_text(comboEntry("combolimbs"), "SOMETHING");
    pumpEvents();
    // Typing into the entry leaves a GTK combo without an active item, so the panel has to put
    // back both the item and its text while the selection stays.
    EXPECT_EQ(state.selectedLimb, ARMDOWNR);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combolimbs"))), ARMDOWNR - 1);
    EXPECT_STREQ(gtk_entry_get_text(comboEntry("combolimbs")), "ARMDOWNR");
}

TEST_F(ShownPanelTest, TypingIntoTheEasingComboKeepsTheEasing) {
    setSpin("spinframenumber", 1);
    ASSERT_EQ(document().easing(1), SINUS);
    gtk_entry_set_text(comboEntry("combotoin"), "LIN");
    pumpEvents();
    // "LIN" is the beginning of another item's name, yet unfinished text must not choose it.
    EXPECT_EQ(document().easing(1), SINUS);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), SINUS);
    EXPECT_STREQ(gtk_entry_get_text(comboEntry("combotoin")), "SINUS");
}

TEST_F(ShownPanelTest, AnEasingTheComboDoesNotListShowsNoItemAndIsKept) {
    document().setEasing(2, 7);
    setSpin("spinframenumber", 2);
    // 7 matches no item, so the combo has none active and an empty entry, which keeps it from
    // showing an easing the frame does not have.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), -1);
    EXPECT_STREQ(gtk_entry_get_text(comboEntry("combotoin")), "");
    gtk_entry_set_text(comboEntry("combotoin"), "S");
    pumpEvents();
    // Text typed over an unlisted easing is cleared again and the 7 stays, as there is no item to
    // go back to.
    EXPECT_EQ(document().easing(2), 7);
    EXPECT_STREQ(gtk_entry_get_text(comboEntry("combotoin")), "");

    // Moving to another frame and back shows the items again, then none.
    setSpin("spinframenumber", 1);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), SINUS);
    setSpin("spinframenumber", 2);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), -1);
    EXPECT_EQ(document().easing(2), 7);

    // Picking a listed item is the one way here to replace the unlisted easing.
    pickItem("combotoin", SINUS);
    EXPECT_EQ(document().easing(2), SINUS);
}

TEST_F(ShownPanelTest, SensitivitySetsTheAngleAndLengthSteps) {
    gtk_range_set_value(GTK_RANGE(widget("scalecs")), 3);
    pumpEvents();
    EXPECT_EQ(state.sensitivity, 3.0f);
    for (const char* name : {"spinxy", "spinyz", "spinzx", "spinlength"}) {
        // Both start at values the checks would reject, so the step of 15 and the page of 0 must
        // come from the spin itself.
        gdouble step = 0, page = -1;
        gtk_spin_button_get_increments(spin(name), &step, &page);
        EXPECT_EQ(step, 15) << name;
        EXPECT_EQ(page, 0) << name;
    }
    // The other spins keep their step of 1 and page of 10, because the sensitivity applies to
    // angles and length alone.
    for (const char* name : {"spinframenumber", "spinonion", "spininterval", "spinfreq"}) {
        gdouble step = 0, page = 0;
        gtk_spin_button_get_increments(spin(name), &step, &page);
        EXPECT_EQ(step, 1) << name;
        EXPECT_EQ(page, 10) << name;
    }
    // One step up on the angle spin is now 1.5 degrees.
    setSpin("spinxy", 0);
    gtk_spin_button_spin(spin("spinxy"), GTK_SPIN_STEP_FORWARD, 0);
    pumpEvents();
    // kHalfPi / 90 is one degree in radians, so a step of 15 tenths from 0 gives 1.5 times that,
    // about 0.02618.
    EXPECT_FLOAT_EQ(limb(0, TORSO).angleXY, 1.5f * kHalfPi / 90);
}
