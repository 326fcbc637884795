// SPDX-License-Identifier: GPL-3.0-or-later
// The placement row under the fixed area: it shows the selected figure's
// name and where it stands in the current frame, and its spins place it.

#include "panel_fixture.h"

#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/placement_commands.h"
#include "panel/panel_refresh.h"
#include "pose/float_bits.h"

#include <string>

namespace {

constexpr float kHalfPi = 1.5707963267948966f;

std::string labelOf(gpointer label);

// Two figures of five frames; the second, "Figure 2", stands elsewhere in
// every frame, its values in frame 1 between shown thousandths and tenths.
class PlacementRowTest : public ShownPanelTest {
protected:
    void SetUp() override {
        ShownPanelTest::SetUp();
        ASSERT_EQ(scene.addCopyOf(0), 1);
        for (std::int32_t i = 0; i < scene.count(); ++i) {
            scene.setPlacement(0, i, {-0.25f * float(i), 0.0f, 0.5f, 0.0f});
            scene.setPlacement(1, i, {1.5f + float(i), 0.4f * float(i), -2.0f, 0.1f * float(i)});
        }
        scene.setPlacement(1, 1, {2.0004567f, -0.1234567f, 0.3333333f, 0.0012345f});
        refreshPanel();
        pumpEvents();
    }
    const Placement& placed(std::int32_t figure, std::int32_t frame) const { return scene.placementAt(figure, frame); }
    void expectShown(const Placement& p) const {
        EXPECT_NEAR(shown("spinpositionx"), p.x * 1000.0, 1e-3);
        EXPECT_NEAR(shown("spinpositiony"), p.y * 1000.0, 1e-3);
        EXPECT_NEAR(shown("spinpositionz"), p.z * 1000.0, 1e-3);
        EXPECT_NEAR(shown("spinfacing"), p.facing * 572.95776, 1e-3);
    }
};

std::string labelOf(gpointer label) { return gtk_label_get_text(GTK_LABEL(label)); }

bool samePlacement(const Placement& a, const Placement& b) {
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z) &&
           bitsOf(a.facing) == bitsOf(b.facing);
}

TEST_F(PlacementRowTest, TheRowCaptionsItsSpinsAndShowsTheSelectedFigure) {
    EXPECT_EQ(labelText("labelfigurename"), "Figure 1");
    expectShown(placed(0, 0));
    // The captions above the spins, as the row builds them.
    for (const char* caption : {"POSITION X", "POSITION Y", "POSITION Z", "FACING"}) {
        bool found = false;
        GList* columns = gtk_container_get_children(GTK_CONTAINER(widget("placementrow")));
        for (GList* c = columns; c != nullptr; c = c->next) {
            if (!GTK_IS_BOX(c->data)) continue;
            GList* inside = gtk_container_get_children(GTK_CONTAINER(c->data));
            found = found || (GTK_IS_LABEL(inside->data) && labelOf(inside->data) == caption);
            g_list_free(inside);
        }
        g_list_free(columns);
        EXPECT_TRUE(found) << caption;
    }
    // Each spin whole inside the row, as tall as it asks to be, and the row
    // inside the panel's width.
    GtkAllocation row;
    gtk_widget_get_allocation(widget("placementrow"), &row);
    EXPECT_LE(row.x + row.width, 800);
    for (const char* name : {"spinpositionx", "spinpositiony", "spinpositionz", "spinfacing"}) {
        SCOPED_TRACE(name);
        GtkAllocation at;
        gtk_widget_get_allocation(widget(name), &at);
        GtkRequisition wanted;
        gtk_widget_size_request(widget(name), &wanted);
        EXPECT_GE(at.height, wanted.height);
        EXPECT_GE(at.y, row.y);
        EXPECT_LE(at.y + at.height, row.y + row.height);
        EXPECT_LE(at.x + at.width, 800);
    }
}

TEST_F(PlacementRowTest, SelectingFigureTwoShowsItsNameAndPlacementInEveryFrame) {
    ASSERT_EQ(chooseFigureLimb(1, ARMUPL), 0);
    pumpEvents();
    EXPECT_EQ(labelText("labelfigurename"), "Figure 2");
    expectShown(placed(1, 0));
    for (std::int32_t frame : {3, 1, 4}) {
        ASSERT_EQ(goToFrame(frame), 0);
        pumpEvents();
        SCOPED_TRACE(frame);
        expectShown(placed(1, frame));
    }
    // A change from elsewhere (the root handle's drag) shows too.
    ASSERT_EQ(dragMoveFigure(0.5f, 0.25f, 0.0f), 0);
    pumpEvents();
    expectShown(placed(1, 4));
    // And back on the first figure.
    ASSERT_EQ(chooseFigureLimb(0, TORSO), 0);
    pumpEvents();
    EXPECT_EQ(labelText("labelfigurename"), "Figure 1");
    expectShown(placed(0, 4));
}

// Thousandths of a unit and tenths of a degree into the selected figure's
// current placement, the other figure and frames untouched; digits set one
// after another are one undo step.
TEST_F(PlacementRowTest, TypingIntoTheRowPlacesTheSelectedFigureOnly) {
    ASSERT_EQ(chooseFigureLimb(1, ARMUPL), 0);
    ASSERT_EQ(goToFrame(2), 0);
    pumpEvents();
    const Scene before = scene;
    setSpin("spinpositionx", 1234);
    setSpin("spinpositionx", -987654);
    setSpin("spinpositiony", 400);
    setSpin("spinpositionz", 7);
    setSpin("spinfacing", 1800);
    EXPECT_FLOAT_EQ(placed(1, 2).x, -987.654f);
    EXPECT_FLOAT_EQ(placed(1, 2).y, 0.4f);
    // -2 + 2.007, the difference added as a float, as for the limbs.
    EXPECT_NEAR(placed(1, 2).z, 0.007f, 1e-6);
    EXPECT_FLOAT_EQ(placed(1, 2).facing, 2 * kHalfPi);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        EXPECT_TRUE(samePlacement(placed(0, i), before.placementAt(0, i))) << i;
        if (i != 2) {
            EXPECT_TRUE(samePlacement(placed(1, i), before.placementAt(1, i))) << i;
        }
    }
    // Typed text counts on Return or leaving the spin.
    gtk_entry_set_text(GTK_ENTRY(spin("spinpositionz")), "-250");
    gtk_spin_button_update(spin("spinpositionz"));
    pumpEvents();
    EXPECT_FLOAT_EQ(placed(1, 2).z, -0.25f);

    // X (two values), Y, Z, facing, Z again: five steps.
    for (int step = 0; step < 5; ++step) ASSERT_EQ(undoChange(), 0) << step;
    EXPECT_TRUE(samePlacement(placed(1, 2), before.placementAt(1, 2)));
    EXPECT_FALSE(canUndo());
    expectShown(before.placementAt(1, 2));
}

// Frame 1's placement lies between shown numbers: leaving a spin as the
// refresh wrote it keeps what is stored.
TEST_F(PlacementRowTest, LeavingARowSpinUntouchedKeepsTheStoredValue) {
    ASSERT_EQ(chooseFigureLimb(1, ARMUPL), 0);
    ASSERT_EQ(goToFrame(1), 0);
    pumpEvents();
    const Placement stored = placed(1, 1);
    for (const char* name : {"spinpositionx", "spinpositiony", "spinpositionz", "spinfacing"}) {
        gtk_spin_button_update(spin(name));
        pumpEvents();
        EXPECT_TRUE(samePlacement(placed(1, 1), stored)) << name;
    }
    EXPECT_FALSE(canUndo());
}

TEST_F(PlacementRowTest, TheRowsSpinsStepWithTheSensitivityAndReachTheirRanges) {
    applySensitivity(3.0f);
    for (const char* name : {"spinpositionx", "spinpositiony", "spinpositionz", "spinfacing"}) {
        SCOPED_TRACE(name);
        double step = 0, page = 0;
        gtk_spin_button_get_increments(spin(name), &step, &page);
        EXPECT_EQ(step, 15.0);
        double lower = 0, upper = 0;
        gtk_spin_button_get_range(spin(name), &lower, &upper);
        const double range = std::string(name) == "spinfacing" ? 3600.0 : 1000000.0;
        EXPECT_EQ(lower, -range);
        EXPECT_EQ(upper, range);
    }
    // A step of the arrows moves the figure by the step.
    const float x = placed(0, 0).x;
    gtk_spin_button_spin(spin("spinpositionx"), GTK_SPIN_STEP_FORWARD, 0.0);
    pumpEvents();
    EXPECT_FLOAT_EQ(placed(0, 0).x, x + 0.015f);
    EXPECT_TRUE(gtk_spin_button_get_wrap(spin("spinfacing")));
}

}  // namespace
