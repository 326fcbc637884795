// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/document_change.h"
#include "editing/history_commands.h"
#include "panel/menus/menu_bar.h"
#include "panel/menus/undo_captions.h"
#include "panel/panel_refresh.h"
#include "pose/pose_reset.h"
#include "pose/symmetry.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The item of the menu bar captioned `caption`, in any menu.
GtkWidget* menuItem(const std::string& caption) {
    // The bar's children are the menu titles, so the captions compared are one level down, in each
    // title's submenu. The outer loop stops after the first menu with a match. The inner loop runs
    // to its end, so of two equal captions in one menu the later one is returned.
    GList* menus = gtk_container_get_children(GTK_CONTAINER(panelMenus.bar));
    GtkWidget* found = nullptr;
    for (GList* m = menus; m != nullptr && found == nullptr; m = m->next) {
        GtkWidget* menu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(m->data));
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* i = items; i != nullptr; i = i->next) {
            GtkWidget* item = GTK_WIDGET(i->data);
            // Separators are passed over before a label is asked for. Labels come back with their
            // mnemonic underscore, so callers must write "_Mirror Pose", not "Mirror Pose".
            const char* label = GTK_IS_SEPARATOR_MENU_ITEM(item) ? nullptr : gtk_menu_item_get_label(GTK_MENU_ITEM(item));
            if (label != nullptr && caption == label) found = item;
        }
        g_list_free(items);
    }
    g_list_free(menus);
    if (found == nullptr) ADD_FAILURE() << "no item " << caption;
    return found;
}

class PoseCommandsTest : public ShownPanelTest {
protected:
    void choose(const std::string& caption) {
        gtk_menu_item_activate(GTK_MENU_ITEM(menuItem(caption)));
        pumpEvents();
    }
};

// One row of the table below: the caption to choose, the Undo caption expected afterwards, and the
// same change made directly on a copy of the frame.
struct PoseCommand {
    const char* caption;
    const char* undo;
    std::function<void(Frame&, const EditorState&)> expected;   // the model's own change
};

// Each command changes the current frame as its model function does, is one
// step that Undo takes back whole, and the panel shows the changed limb.
TEST_F(PoseCommandsTest, EditCommandsChangeTheCurrentFrameInOneUndoStep) {
    // The side passed to copySide is the one copied from, so "Right Side to Left" passes Right.
    // Reset Limb alone reads the editor state, which is why all the functions take it.
    const std::vector<PoseCommand> commands = {
        {"_Mirror Pose", "Undo Mirror Pose", [](Frame& f, const EditorState&) { mirrorPose(f); }},
        {"Copy Right Side _to Left", "Undo Copy Right Side to Left",
         [](Frame& f, const EditorState&) { copySide(f, BodySide::Right); }},
        {"Copy Left Side to Ri_ght", "Undo Copy Left Side to Right",
         [](Frame& f, const EditorState&) { copySide(f, BodySide::Left); }},
        {"Reset _Limb", "Undo Reset Limb",
         [](Frame& f, const EditorState& s) { resetLimb(f, s.selectedLimb, s.alterChildren); }},
        {"Reset Fr_ame", "Undo Reset Frame", [](Frame& f, const EditorState&) { resetPose(f); }},
    };
    for (const PoseCommand& command : commands) {
        SCOPED_TRACE(command.caption);
        // Each round starts over with an empty history, so neither the pose nor the undo steps of
        // one command reach the next.
        startEditing(4);
        clearUndoHistory();
        setSpin("spinframenumber", 2);
        state.selectedLimb = ARMUPR;
        refreshPanel();
        const FrameSequence before = document();
        // A copy, changed before the command runs; afterwards frame 2 would already hold the
        // result.
        Frame expected = document().frameAt(2);
        command.expected(expected, state);

        choose(command.caption);
        EXPECT_TRUE(sameStoredValues(frame(2), expected));
        for (const int other : {0, 1, 3}) EXPECT_TRUE(sameStoredValues(frame(other), before.frameAt(other)));
        // The spin shows tenths of a degree while the limb stores radians: pi / 2 is shown as 900.
        // Half a unit of tolerance allows for rounding.
        EXPECT_NEAR(shown("spinxy"), double(frame(2).limbs[ARMUPR].angleXY) * 1800.0 / 3.14159265358979, 0.5);
        EXPECT_EQ(undoCaption(), command.undo);

        undoChange();
        EXPECT_TRUE(sameStoredValues(document(), before));
        redoChange();
        EXPECT_TRUE(sameStoredValues(frame(2), expected));
    }
}

// A playback that shows the changed frame prepares its transition anew.
TEST_F(PoseCommandsTest, ChangedFrameIsPreparedAgainForPlayback) {
    // Blend 0 is prepared first, so that finding it unprepared below is the command's doing.
    document().prepareBlend(0);
    choose("_Mirror Pose");
    EXPECT_FALSE(document().isPrepared(0));
}

TEST_F(PoseCommandsTest, ViewItemsShowTheMotionAndStartOff) {
    GtkCheckMenuItem* path = GTK_CHECK_MENU_ITEM(menuItem("Motion _Path"));
    GtkCheckMenuItem* next = GTK_CHECK_MENU_ITEM(menuItem("_Next Frame"));
    EXPECT_FALSE(gtk_check_menu_item_get_active(path));
    EXPECT_FALSE(gtk_check_menu_item_get_active(next));
    EXPECT_EQ(state.showMotionPath, 0);
    EXPECT_EQ(state.showNextFrame, 0);

    choose("Motion _Path");
    EXPECT_EQ(state.showMotionPath, 1);
    EXPECT_EQ(state.showNextFrame, 0);
    choose("_Next Frame");
    EXPECT_EQ(state.showNextFrame, 1);
    // Choosing a check item again turns it off, and the other item keeps its own state.
    choose("Motion _Path");
    EXPECT_EQ(state.showMotionPath, 0);
    EXPECT_EQ(state.showNextFrame, 1);
}

}  // namespace
