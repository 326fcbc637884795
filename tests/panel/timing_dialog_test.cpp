// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Timing…: chosen from the menu, it offers the selected frames' sum,
// scales them to the sum given, and refuses one INTERVAL cannot hold with
// its reason, changing nothing.

#include "panel_fixture.h"

#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "panel/menus/menu_bar.h"
#include "panel/menus/undo_captions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the real dialog through the menu. `dialog` is set while the window exists and turns null
// when it goes, which is how the tests see that it closed.
class TimingDialogTest : public ShownPanelTest {
protected:
    void TearDown() override {
        // A test that stopped early may leave the dialog open; it is destroyed before the base
        // fixture takes down the panel.
        if (dialog != nullptr) gtk_widget_destroy(dialog);
        ShownPanelTest::TearDown();
    }

    // Chooses Edit > Timing… and keeps the window it opened in `dialog`.
    void chooseTiming() {
        // The windows open beforehand are noted, so that the new one can be told apart afterwards.
        GList* before = gtk_window_list_toplevels();
        GList* menus = gtk_container_get_children(GTK_CONTAINER(panelMenus.bar));
        // Menus are counted from zero, so index 1 is the second on the bar, Edit.
        GtkWidget* edit = gtk_menu_item_get_submenu(GTK_MENU_ITEM(g_list_nth_data(menus, 1)));
        g_list_free(menus);
        GList* items = gtk_container_get_children(GTK_CONTAINER(edit));
        for (GList* i = items; i != nullptr; i = i->next) {
            if (GTK_IS_MENU_ITEM(i->data) && g_strcmp0(gtk_menu_item_get_label(GTK_MENU_ITEM(i->data)), "_Timing…") == 0) {
                gtk_menu_item_activate(GTK_MENU_ITEM(i->data));
            }
        }
        g_list_free(items);
        pumpEvents();
        GList* after = gtk_window_list_toplevels();
        for (GList* w = after; w != nullptr; w = w->next) {
            // A window counts when it was not there before and is visible; a new but hidden one is
            // passed over. `before` must therefore outlive this loop.
            if (g_list_find(before, w->data) == nullptr && gtk_widget_get_visible(GTK_WIDGET(w->data))) {
                dialog = GTK_WIDGET(w->data);
            }
        }
        g_list_free(after);
        g_list_free(before);
        ASSERT_NE(dialog, nullptr);
        // GObject sets `dialog` to null when the window is destroyed. Without this the closing
        // checks would read a stale pointer and TearDown would destroy the window twice.
        g_object_add_weak_pointer(G_OBJECT(dialog), reinterpret_cast<gpointer*>(&dialog));
    }

    // The dialog publishes its controls as object data under these keys, so both getters need it
    // open.
    GtkSpinButton* total() const { return GTK_SPIN_BUTTON(g_object_get_data(G_OBJECT(dialog), "total")); }
    GtkWidget* reason() const { return GTK_WIDGET(g_object_get_data(G_OBJECT(dialog), "reason")); }

    void selectFirstThree() {
        // Selects frames 0, 1 and 2; a result of 0 from selectFrames is taken as success.
        FrameSelection three = FrameSelection::single(0);
        three.extendTo(2);
        ASSERT_EQ(selectFrames(three), 0);
    }

    GtkWidget* dialog = nullptr;
};

TEST_F(TimingDialogTest, ScalesTheSelectedFramesToTheSumGiven) {
    // Intervals 100, 200 and 300.
    selectFirstThree();
    chooseTiming();
    EXPECT_EQ(gtk_spin_button_get_value(total()), 600);
    EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dialog)));
    gtk_spin_button_set_value(total(), 1000);
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    pumpEvents();
    EXPECT_EQ(dialog, nullptr);
    // Each interval is multiplied by 1000/600 and rounded: 100 gives 166.7, so 167; 200 gives
    // 333.3, so 333; 300 gives 500. They add up to 1000 exactly, and frame 3, outside the
    // selection, keeps its 400.
    EXPECT_EQ(frame(0).interval, 167);
    EXPECT_EQ(frame(1).interval, 333);
    EXPECT_EQ(frame(2).interval, 500);
    EXPECT_EQ(frame(3).interval, 400);
    EXPECT_EQ(undoCaption(), "Undo Timing");
}

TEST_F(TimingDialogTest, ASumBeyondTheLongestIntervalIsRefusedWithItsReason) {
    const FrameSequence original = document();
    selectFirstThree();
    chooseTiming();
    // One more than three frames of 10000 ms can hold together, so no sharing out could fit.
    // Scaled in proportion, the third frame alone would get about 15000.
    gtk_spin_button_set_value(total(), 30001);
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    pumpEvents();
    // A refusal leaves the dialog open, with the reason shown in it.
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(gtk_widget_get_visible(reason()));
    EXPECT_NE(std::string(gtk_label_get_text(GTK_LABEL(reason()))).find("10000 ms"), std::string::npos);
    EXPECT_TRUE(sameStoredValues(document(), original));
    // Equal values alone would not reveal an empty undo step, so the history is checked too.
    EXPECT_FALSE(canUndo());
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    pumpEvents();
    EXPECT_EQ(dialog, nullptr);
    EXPECT_TRUE(sameStoredValues(document(), original));
}

}  // namespace
