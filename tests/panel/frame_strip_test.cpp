// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/document_change.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "panel/menus/undo_captions.h"
#include "panel/panel_refresh.h"
#include "panel/strip/frame_strip_layout.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class FrameStripTest : public ShownPanelTest {
protected:
    GtkWidget* area() const {
        GtkWidget* column = gtk_bin_get_child(GTK_BIN(window));
        GList* rows = gtk_container_get_children(GTK_CONTAINER(column));
        GtkWidget* scrolled = GTK_WIDGET(g_list_last(rows)->data);
        g_list_free(rows);
        GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(scrolled))));
        GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
        GtkWidget* drawing = GTK_WIDGET(children->data);
        g_list_free(children);
        return drawing;
    }

    void press(int button, int frame) {
        GdkEvent* event = gdk_event_new(GDK_BUTTON_PRESS);
        event->button.window = GDK_WINDOW(g_object_ref(area()->window));
        event->button.button = guint(button);
        event->button.x = cellLeft(frame) + kThumbnailCellWidth / 2;
        event->button.y = kThumbnailFigureHeight / 2;
        event->button.time = GDK_CURRENT_TIME;
        gtk_main_do_event(event);
        event->type = GDK_BUTTON_RELEASE;
        gtk_main_do_event(event);
        gdk_event_free(event);
    }

    // The cells waiting to be redrawn, left to right; they stay waiting.
    std::vector<int> cellsToRedraw() {
        std::vector<int> cells;
        GdkRegion* region = gdk_window_get_update_area(area()->window);
        if (region == nullptr) return cells;
        GdkRectangle* rectangles = nullptr;
        gint count = 0;
        gdk_region_get_rectangles(region, &rectangles, &count);
        for (gint i = 0; i < count; ++i) {
            for (int x = rectangles[i].x; x < rectangles[i].x + rectangles[i].width; x += kThumbnailCellWidth) {
                cells.push_back(x / kThumbnailCellWidth);
            }
        }
        g_free(rectangles);
        gdk_window_invalidate_region(area()->window, region, FALSE);
        gdk_region_destroy(region);
        return cells;
    }

    void drawn() {
        pumpEvents();
        gdk_window_process_all_updates();
        ASSERT_EQ(gdk_window_get_update_area(area()->window), nullptr);
    }
};

TEST_F(FrameStripTest, AClickGoesToTheFrameAndRedrawsOnlyTheTwoMarks) {
    drawn();
    press(1, 3);
    EXPECT_EQ(state.currentFrame, 3);
    EXPECT_EQ(shown("spinframenumber"), 3);
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{0, 3}));
}

TEST_F(FrameStripTest, DuringPlaybackTheMarkFollowsThePlayedFrame) {
    drawn();
    state.currentFrame = 4;
    showPlayedFrame(4);
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{0, 4}));
    drawn();
    showPlayedFrame(4);
    EXPECT_TRUE(cellsToRedraw().empty());
}

TEST_F(FrameStripTest, AnEditAndItsUndoRedrawOnlyTheEditedFramesThumbnail) {
    press(1, 2);
    drawn();
    gtk_spin_button_set_value(spin("spinxy"), 450);
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    drawn();
    undoChange();
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    drawn();
    // As a drag in the preview turns a limb.
    recordDocumentChange({kTurnLimb, 2, 1, true}, [&] { document().adjustLimb(2, NECK, 0.5f, 0.0f, 0.0f, 0.0f, 0); });
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    drawn();
    // An edit of the interval shows under the thumbnail.
    gtk_spin_button_set_value(spin("spininterval"), 1234);
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
}

TEST_F(FrameStripTest, DeleteAndBackspaceInTheStripDeleteTheCurrentFrame) {
    for (guint key : {guint(GDK_Delete), guint(GDK_BackSpace)}) {
        SCOPED_TRACE(key);
        startEditing(3);
        const FrameSequence original = document();
        press(1, 1);
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(area()->window));
        event->key.keyval = key;
        gtk_widget_event(area(), event);
        gdk_event_free(event);
        pumpEvents();
        ASSERT_EQ(document().count(), 2);
        EXPECT_TRUE(sameStoredValues(frame(0), original.frameAt(0)));
        EXPECT_TRUE(sameStoredValues(frame(1), original.frameAt(2)));
    }
}

TEST_F(FrameStripTest, AMoveIsOneUndoStepThatKeepsEachFrameWhole) {
    const FrameSequence original = document();
    moveFrameTo(4, 1);
    EXPECT_EQ(state.currentFrame, 1);
    const int order[] = {0, 4, 1, 2, 3};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameStoredValues(frame(i), original.frameAt(order[i]))) << i;
    EXPECT_EQ(undoCaption(), "Undo Move Frame");
    undoChange();
    EXPECT_TRUE(sameStoredValues(document(), original));
}

}  // namespace
