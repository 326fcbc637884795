// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/document_change.h"
#include "editing/file_commands.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "panel/menus/menu_bar.h"
#include "panel/menus/menu_commands.h"
#include "panel/menus/undo_captions.h"
#include "panel/message_line.h"
#include "panel/panel_refresh.h"
#include "panel/strip/frame_strip_layout.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the panel's frame strip with synthetic GDK events and checks the document, the frame
// selection and the cells waiting to be redrawn. The helpers find the strip's widgets by their
// place in the container tree and send events through GTK's own dispatch. A redraw check needs a
// fixed order: drawn() leaves nothing waiting, one action runs, and cellsToRedraw() reads what
// that action invalidated before pending events are run, since running them could paint the cells.
// Tests that do not start a document of their own work on the fixture's five frames, with frame 0
// current.
class FrameStripTest : public ShownPanelTest {
protected:
    // The panel has the keyboard, as when a window manager gives it to it.
    void SetUp() override {
        ShownPanelTest::SetUp();
        // Until its toplevel has had a focus-in, a widget does not count as having the focus, and
        // the gtk_widget_has_focus checks below depend on that.
        GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
        // gdk_event_free drops a reference to the event's window, so each event built here takes
        // one of its own first.
        event->focus_change.window = GDK_WINDOW(g_object_ref(window->window));
        event->focus_change.in = TRUE;
        gtk_main_do_event(event);
        gdk_event_free(event);
        pumpEvents();
    }

    // Walks down from the window: the last row of its column is the scrolled window, then come the
    // viewport and the fixed container, whose first child is the drawing area. A row added below
    // the strip, or a child put before the drawing area, would break this. The lists are freed
    // here, but the widgets still belong to their containers.
    GtkWidget* area() const {
        GtkWidget* column = gtk_bin_get_child(GTK_BIN(window));
        GList* rows = gtk_container_get_children(GTK_CONTAINER(column));
        GtkWidget* scrolled = GTK_WIDGET(g_list_last(rows)->data);
        g_list_free(rows);
        GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(scrolled))));
        GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
        GtkWidget* drawing = GTK_WIDGET(g_list_first(children)->data);
        g_list_free(children);
        return drawing;
    }

    // Sends a press and its release at the same point, the middle of the cell's width, so the
    // strip sees a click and not a drag. The default y lies in the figure area, above the
    // interval. Pending events are not run, which leaves the invalidated cells there for
    // cellsToRedraw().
    void press(int button, int frame, guint modifiers = 0, double y = kThumbnailFigureHeight / 2.0,
               GdkEventType type = GDK_BUTTON_PRESS) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(area()->window));
        event->button.button = guint(button);
        event->button.x = cellLeft(frame) + kThumbnailCellWidth / 2;
        event->button.y = y;
        event->button.state = modifiers;
        event->button.time = GDK_CURRENT_TIME;
        gtk_main_do_event(event);
        event->type = GDK_BUTTON_RELEASE;
        gtk_main_do_event(event);
        gdk_event_free(event);
    }

    // A double-click as X delivers it: two presses, the second followed by
    // GDK's double-press, each press with its release.
    void doubleClick(int frame, double y) {
        press(1, frame, 0, y);
        press(1, frame, 0, y);
        press(1, frame, 0, y, GDK_2BUTTON_PRESS);
        pumpEvents();
    }

    // A key pressed in the panel, as the window hands it to its focus.
    void key(guint keyval, guint modifiers = 0) {
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(window->window));
        event->key.keyval = keyval;
        event->key.state = modifiers;
        event->key.time = GDK_CURRENT_TIME;
        GdkKeymapKey* keys = nullptr;
        gint count = 0;
        // GTK looks up accelerators and key bindings by hardware keycode as well as by keyval, so
        // the first keycode that the keymap gives for this key is filled in. If there is none, the
        // field stays zero.
        if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &count) && count > 0) {
            event->key.hardware_keycode = guint16(keys[0].keycode);
        }
        g_free(keys);
        gtk_main_do_event(event);
        gdk_event_free(event);
        pumpEvents();
    }

    // The entry is the last child of the container that holds the drawing area, and it is listed
    // there even while hidden.
    GtkWidget* intervalEntry() const {
        GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(area())));
        GtkWidget* entry = GTK_WIDGET(g_list_last(children)->data);
        g_list_free(children);
        return entry;
    }

    std::vector<std::int32_t> selected() const { return state.selection().frames; }

    // The cells waiting to be redrawn, left to right; they stay waiting.
    std::vector<int> cellsToRedraw() {
        std::vector<int> cells;
        // This call takes the update area away from the window and hands it over, so the region is
        // invalidated again below and then destroyed here. A null region means that nothing is
        // waiting.
        GdkRegion* region = gdk_window_get_update_area(area()->window);
        if (region == nullptr) return cells;
        GdkRectangle* rectangles = nullptr;
        gint count = 0;
        gdk_region_get_rectangles(region, &rectangles, &count);
        for (gint i = 0; i < count; ++i) {
            // Neighbouring cells can come as one rectangle, so it is walked in steps of a cell's
            // width: one that starts at cell 1 and is three cells wide gives 1, 2, 3. Rectangles
            // lying one above the other would list their cell twice, and the comparisons would
            // fail.
            for (int x = rectangles[i].x; x < rectangles[i].x + rectangles[i].width; x += kThumbnailCellWidth) {
                cells.push_back(x / kThumbnailCellWidth);
            }
        }
        g_free(rectangles);
        gdk_window_invalidate_region(area()->window, region, FALSE);
        gdk_region_destroy(region);
        return cells;
    }

    // Paints whatever is waiting, so that a later cellsToRedraw() shows the next action alone. The
    // ASSERT records a failure but returns only from this helper, not from the test.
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
    // Frame 0 was current at the start, so its cell loses the mark and cell 3 gains it.
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{0, 3}));
}

TEST_F(FrameStripTest, DuringPlaybackTheMarkFollowsThePlayedFrame) {
    drawn();
    state.currentFrame = 4;
    showPlayedFrame(4);
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{0, 4}));
    drawn();
    // Showing the same frame again moves no mark, so nothing may be invalidated.
    showPlayedFrame(4);
    EXPECT_TRUE(cellsToRedraw().empty());
}

TEST_F(FrameStripTest, AnEditAndItsUndoRedrawOnlyTheEditedFramesThumbnail) {
    press(1, 2);
    // The click has marked cells of its own; they are painted first, so that what waits afterwards
    // comes from the edit.
    drawn();
    gtk_spin_button_set_value(spin("spinxy"), 450);
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    drawn();
    undoChange();
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    drawn();
    // As a drag in the preview turns a limb.
    recordDocumentChange({kTurnLimb, 2, 1, true}, [&] { document().adjustLimb(2, NECK, 0.5f, 0.0f, 0.0f, 0.0f, 0); });
    // No widget of the panel took part in this edit: the strip learns of it through the recorded
    // change.
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    drawn();
    // An edit of the interval shows under the thumbnail.
    gtk_spin_button_set_value(spin("spininterval"), 1234);
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
}

TEST_F(FrameStripTest, DeleteAndBackspaceInTheStripDeleteTheCurrentFrame) {
    for (guint key : {guint(GDK_Delete), guint(GDK_BackSpace)}) {
        SCOPED_TRACE(key);
        // Each key gets a fresh document of three frames. Deleting frame 1 must leave the old
        // frames 0 and 2, the latter now at place 1.
        startEditing(3);
        const FrameSequence original = document();
        press(1, 1);
        GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
        event->key.window = GDK_WINDOW(g_object_ref(area()->window));
        event->key.keyval = key;
        // The event goes straight to the drawing area and past the window's accelerators, so the
        // strip's own key handling has to do the deletion.
        gtk_widget_event(area(), event);
        gdk_event_free(event);
        pumpEvents();
        ASSERT_EQ(document().count(), 2);
        EXPECT_TRUE(sameStoredValues(frame(0), original.frameAt(0)));
        EXPECT_TRUE(sameStoredValues(frame(1), original.frameAt(2)));
    }
}

// Looks through the second menu of the bar for an item with exactly this label, mnemonic
// underscore included. Items without a label are passed over, and the result is null if none
// matches, so callers check it.
GtkWidget* editMenuItem(const char* caption) {
    GList* tops = gtk_container_get_children(GTK_CONTAINER(panelMenus.bar));
    GtkWidget* edit = GTK_WIDGET(g_list_nth_data(tops, 1));
    g_list_free(tops);
    GtkWidget* found = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(gtk_menu_item_get_submenu(GTK_MENU_ITEM(edit))));
    for (GList* i = items; i != nullptr; i = i->next) {
        const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(i->data));
        if (label != nullptr && std::string(label) == caption) found = GTK_WIDGET(i->data);
    }
    g_list_free(items);
    return found;
}

// The Edit menu as it is when it opens.
void openEditMenu() {
    GList* tops = gtk_container_get_children(GTK_CONTAINER(panelMenus.bar));
    GtkMenuItem* edit = GTK_MENU_ITEM(g_list_nth_data(tops, 1));
    g_list_free(tops);
    // Selecting the bar's item opens its submenu, and that is when the items' sensitivity is
    // brought up to date. The menu is closed again at once, and the sensitivity can still be read
    // afterwards.
    gtk_menu_item_select(edit);
    pumpEvents();
    gtk_menu_item_deselect(edit);
}

TEST_F(FrameStripTest, DeletingEveryFrameIsRefusedByEveryWayInWithItsReason) {
    GtkWidget* item = editMenuItem("_Delete Frame");
    ASSERT_NE(item, nullptr);
    press(1, 2);
    key(GDK_a, GDK_CONTROL_MASK);
    ASSERT_EQ(selected(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    openEditMenu();
    EXPECT_FALSE(gtk_widget_get_sensitive(item));

    const FrameSequence original = document();
    const std::string reason = "a scene keeps at least one frame: select fewer frames to delete";
    for (const char* way : {"strip's Delete key", "panel's button", "Edit menu"}) {
        SCOPED_TRACE(way);
        gtk_widget_grab_focus(area());
        // The line is emptied before each way in, so the reason read below must come from this
        // attempt and not from the one before.
        showMessage(std::string());
        if (way[0] == 's') {
            key(GDK_Delete);
        } else if (way[0] == 'p') {
            click("buttondelete");
        } else {
            // Runs the command directly, although its menu item is insensitive, so the refusal
            // cannot rest on the greyed item alone.
            runMenuCommand(MenuCommand::DeleteFrame);
        }
        pumpEvents();
        EXPECT_TRUE(sameStoredValues(document(), original));
        EXPECT_EQ(messageLineText(), reason);
    }

    // A plain click cuts the selection down to one frame of five, so deleting is possible again.
    press(1, 3);
    openEditMenu();
    EXPECT_TRUE(gtk_widget_get_sensitive(item));
}

TEST_F(FrameStripTest, AMoveIsOneUndoStepThatKeepsEachFrameWhole) {
    const FrameSequence original = document();
    moveFrameTo(4, 1);
    EXPECT_EQ(state.currentFrame, 1);
    // order[i] is the old place of the frame now at i: frame 4 lands at 1, and frames 1 to 3 each
    // shift one to the right.
    const int order[] = {0, 4, 1, 2, 3};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameStoredValues(frame(i), original.frameAt(order[i]))) << i;
    EXPECT_EQ(undoCaption(), "Undo Move Frame");
    undoChange();
    EXPECT_TRUE(sameStoredValues(document(), original));
}

TEST_F(FrameStripTest, ShiftAndCtrlClicksSelectFramesAndMarkOnlyTheCellsThatChanged) {
    press(1, 1);
    drawn();
    press(1, 3, GDK_SHIFT_MASK);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(state.currentFrame, 3);
    // Cell 1 turns from current to merely selected, cell 2 becomes selected and cell 3 becomes
    // current, so all three change their look.
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{1, 2, 3}));
    drawn();
    // Ctrl takes a selected frame out of the selection. Frame 3 stays current, so cell 2 alone
    // changes.
    press(1, 2, GDK_CONTROL_MASK);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    press(1, 0, GDK_CONTROL_MASK);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0, 1, 3}));
    EXPECT_EQ(state.currentFrame, 0);
}

TEST_F(FrameStripTest, IntervalFrequencyAndEasingSetEverySelectedFrameInOneStep) {
    const FrameSequence original = document();
    // Frames 0 and 2 ease linearly, at frequencies 1 and 3.
    press(1, 0);
    press(1, 2, GDK_CONTROL_MASK);
    setSpin("spininterval", 250);
    setSpin("spinfreq", 5);
    pickItem("combotoin", SINUS);
    for (int i : {0, 2}) {
        EXPECT_EQ(frame(i).interval, 250) << i;
        EXPECT_EQ(frame(i).frequency, 5) << i;
        EXPECT_EQ(frame(i).easing, SINUS) << i;
    }
    for (int i : {1, 3, 4}) EXPECT_TRUE(sameStoredValues(frame(i), original.frameAt(i))) << i;
    // The interval, the frequency and the easing are one undo step each, however many frames they
    // set, so three undos restore the document.
    for (int step = 0; step < 3; ++step) ASSERT_EQ(undoChange(), 0);
    EXPECT_TRUE(sameStoredValues(document(), original));
}

TEST_F(FrameStripTest, CtrlASelectsEveryFrameInTheStripButTheTextInAnEntry) {
    press(1, 2);
    key(GDK_a, GDK_CONTROL_MASK);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(state.currentFrame, 2);

    press(1, 2);
    GtkWidget* interval = widget("spininterval");
    gtk_widget_grab_focus(interval);
    // The entry's text is deselected first, so that the full selection found below can only come
    // from Ctrl+A.
    gtk_editable_select_region(GTK_EDITABLE(interval), 0, 0);
    key(GDK_a, GDK_CONTROL_MASK);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{2}));
    gint start = -1, end = -1;
    ASSERT_TRUE(gtk_editable_get_selection_bounds(GTK_EDITABLE(interval), &start, &end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, gint(std::string(gtk_entry_get_text(GTK_ENTRY(interval))).size()));
}

TEST_F(FrameStripTest, ArrowsMoveShiftArrowsExtendAndCtrlShiftArrowsMoveTheFrames) {
    const FrameSequence original = document();
    press(1, 1);
    key(GDK_Right);
    EXPECT_EQ(state.currentFrame, 2);
    EXPECT_EQ(shown("spinframenumber"), 2);
    // Extending starts from frame 2, where the plain arrow left the selection, and each press
    // takes in one more frame.
    key(GDK_Right, GDK_SHIFT_MASK);
    key(GDK_Right, GDK_SHIFT_MASK);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(state.currentFrame, 4);
    // The block 2, 3, 4 moves one place left as a whole and the old frame 1 goes behind it. The
    // selection and the current frame travel with the block, to 1, 2, 3 and to 3.
    key(GDK_Left, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
    const int order[] = {0, 2, 3, 4, 1};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameStoredValues(frame(i), original.frameAt(order[i]))) << i;
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(state.currentFrame, 3);
    // The strip keeps the keyboard: the next arrow goes on from there.
    EXPECT_TRUE(gtk_widget_has_focus(area()));
    key(GDK_Left);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{2}));
    // One undo is enough, since the selecting and the arrow moves left no undo steps of their own.
    undoChange();
    EXPECT_TRUE(sameStoredValues(document(), original));
}

TEST_F(FrameStripTest, TheFocusShowsOnTheCurrentCell) {
    press(1, 2);
    drawn();
    // Taking the focus elsewhere redraws the current cell without its focus frame, and giving it
    // back redraws the same cell once more.
    gtk_widget_grab_focus(widget("spininterval"));
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
    drawn();
    gtk_widget_grab_focus(area());
    EXPECT_EQ(cellsToRedraw(), (std::vector<int>{2}));
}

TEST_F(FrameStripTest, ADragOfSeveralSelectedFramesMovesThemAllAndAClickSelectsOne) {
    const FrameSequence original = document();
    press(1, 0);
    press(1, 1, GDK_SHIFT_MASK);
    // Pressed on frame 0, released on frame 2.
    GdkEvent* event = gdk_event_new(GDK_BUTTON_PRESS);
    // Built by hand, because press() releases where it pressed and this drag has to end on another
    // cell.
    event->button.window = GDK_WINDOW(g_object_ref(area()->window));
    event->button.button = 1;
    event->button.x = cellLeft(0) + 10;
    event->button.y = 10;
    gtk_main_do_event(event);
    event->type = GDK_BUTTON_RELEASE;
    event->button.x = cellLeft(2) + 10;
    gtk_main_do_event(event);
    gdk_event_free(event);
    // The pressed frame 0 lands at place 2, where the button was released, and frame 1 follows it
    // at 3. The old frames 2 and 3 close up to the left.
    const int order[] = {2, 3, 0, 1, 4};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameStoredValues(frame(i), original.frameAt(order[i]))) << i;
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{2, 3}));
    // Frame 3 is one of the two selected here. A click on it without a drag leaves it selected
    // alone.
    press(1, 3);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{3}));
}

TEST_F(FrameStripTest, ADoubleClickOnAnIntervalEditsItInPlace) {
    doubleClick(3, kThumbnailIntervalTop + 5);
    GtkWidget* entry = intervalEntry();
    ASSERT_TRUE(gtk_widget_get_visible(entry));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(entry)), "400");
    EXPECT_TRUE(gtk_widget_has_focus(entry));
    // Not a number INTERVAL can hold: the entry stays and nothing changes.
    gtk_entry_set_text(GTK_ENTRY(entry), "12ab");
    key(GDK_Return);
    EXPECT_TRUE(gtk_widget_get_visible(entry));
    EXPECT_EQ(frame(3).interval, 400);
    gtk_entry_set_text(GTK_ENTRY(entry), "640");
    key(GDK_Return);
    EXPECT_FALSE(gtk_widget_get_visible(entry));
    EXPECT_EQ(frame(3).interval, 640);
    EXPECT_EQ(shown("spininterval"), 640);
    EXPECT_EQ(undoCaption(), "Undo Change of interval");
    EXPECT_TRUE(gtk_widget_has_focus(area()));

    doubleClick(1, kThumbnailIntervalTop + 5);
    ASSERT_TRUE(gtk_widget_get_visible(entry));
    gtk_entry_set_text(GTK_ENTRY(entry), "999");
    key(GDK_Escape);
    EXPECT_FALSE(gtk_widget_get_visible(entry));
    EXPECT_EQ(frame(1).interval, 200);
    // This single undo takes back the 640, which shows that neither the refused text nor the
    // escaped 999 left an undo step.
    undoChange();
    EXPECT_EQ(frame(3).interval, 400);
}

// The entry's frame may be gone or another one after the change: its Return
// must not land anywhere.
TEST_F(FrameStripTest, AChangeOfTheDocumentWhileAnIntervalIsTypedCancelsTheTyping) {
    for (const char* change : {"Ctrl+Z", "New"}) {
        SCOPED_TRACE(change);
        startEditing(5);
        // Gives Ctrl+Z an edit of frame 0 to take back. closeUndoStep ends that edit's step before
        // the typing starts.
        setSpin("spininterval", 250);
        closeUndoStep();
        doubleClick(3, kThumbnailIntervalTop + 5);
        GtkWidget* entry = intervalEntry();
        ASSERT_TRUE(gtk_widget_get_visible(entry));
        gtk_entry_set_text(GTK_ENTRY(entry), "640");
        if (change[0] == 'C') {
            // The entry has the focus when the key arrives, yet it is the document's change that
            // must be undone, as the next check shows.
            key(GDK_z, GDK_CONTROL_MASK);
            EXPECT_NE(frame(0).interval, 250);
        } else {
            ASSERT_EQ(makeNewDocument(), 0);
            pumpEvents();
        }
        EXPECT_FALSE(gtk_widget_get_visible(entry));
        // Taken after the change, so that the comparison below shows whether Return still writes
        // the typed 640 into the undone or new document.
        const FrameSequence changed = document();
        key(GDK_Return);
        EXPECT_TRUE(sameStoredValues(document(), changed));
        EXPECT_FALSE(gtk_widget_get_visible(entry));
    }
}

TEST_F(FrameStripTest, ADoubleClickOnTheFigureEditsNoInterval) {
    // The same gesture, but at the height of the figure and not of the interval: it goes to the
    // frame and leaves the entry hidden.
    doubleClick(3, kThumbnailFigureHeight / 2.0);
    EXPECT_FALSE(gtk_widget_get_visible(intervalEntry()));
    EXPECT_EQ(state.currentFrame, 3);
}

}  // namespace
