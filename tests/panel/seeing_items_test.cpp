// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "panel/menus/menu_bar.h"
#include "preview/onion_fade.h"

#include <string>
#include <vector>

namespace {

// The widget named `name` among the items of `shell` and their submenus.
GtkWidget* findNamed(GtkWidget* shell, const std::string& name) {
    // Searches depth first and stops at the first match, also when that match lies in a submenu.
    // The result is null when nothing bears the name; otherwise it is a borrowed pointer that the
    // menu still owns.
    GtkWidget* found = nullptr;
    GList* items = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* i = items; i != nullptr && found == nullptr; i = i->next) {
        GtkWidget* item = GTK_WIDGET(i->data);
        // GTK answers with the type's name for a widget that was given none, so the comparison
        // does not meet a null. An item is tested before its submenu, so "onion-frames" finds the
        // item that opens the submenu.
        if (name == gtk_widget_get_name(item)) {
            found = item;
        } else if (GTK_IS_MENU_ITEM(item) && gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)) != nullptr) {
            found = findNamed(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)), name);
        }
    }
    // The list belongs to the caller, the widgets in it do not.
    g_list_free(items);
    return found;
}

class SeeingItemsTest : public ShownPanelTest {
protected:
    // A missing item is recorded as a failure, but the test runs on with null, because a fatal
    // assertion cannot be used in a function that returns a value.
    GtkWidget* named(const std::string& name) const {
        GtkWidget* item = findNamed(panelMenus.bar, name);
        if (item == nullptr) ADD_FAILURE() << "no item " << name;
        return item;
    }
    GtkCheckMenuItem* onionItem(std::int32_t frames) const {
        return GTK_CHECK_MENU_ITEM(named("onion-frames-" + std::to_string(frames)));
    }
    // Activates the item as a user's choice would, then lets pending events run, so that callers
    // read the menu and the state after the change.
    void choose(GtkWidget* item) {
        gtk_menu_item_activate(GTK_MENU_ITEM(item));
        pumpEvents();
    }
};

TEST_F(SeeingItemsTest, SeeThroughHeadIsOffAtStartAndSetsTheHead) {
    GtkWidget* item = named("see-through-head");
    ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(item));
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), "See-Through _Head");
    EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)));
    EXPECT_EQ(state.seeThroughHead, 0);
    // The first choice turns the setting on and the second turns it off again; each time the mark
    // in the menu and the editor state must agree.
    for (const int expected : {1, 0}) {
        choose(item);
        EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)) ? 1 : 0, expected);
        EXPECT_EQ(state.seeThroughHead, expected);
    }
}

TEST_F(SeeingItemsTest, OnionFramesOffersOneToFiveWithOneChosenAtStart) {
    GtkWidget* submenu = named("onion-frames");
    ASSERT_NE(submenu, nullptr);
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(submenu)), "_Onion Frames");
    for (std::int32_t frames = kFewestOnionFrames; frames <= kMostOnionFrames; ++frames) {
        GtkWidget* item = GTK_WIDGET(onionItem(frames));
        ASSERT_TRUE(GTK_IS_RADIO_MENU_ITEM(item)) << frames;
        EXPECT_EQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item)), "_" + std::to_string(frames));
        EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item)), frames == 1) << frames;
    }
    // Asked of findNamed directly, since named() would count the absence expected here as a
    // failure.
    EXPECT_EQ(findNamed(panelMenus.bar, "onion-frames-" + std::to_string(kMostOnionFrames + 1)), nullptr);
    EXPECT_EQ(state.onionFrames, 1);
}

TEST_F(SeeingItemsTest, ChoosingANumberOfOnionFramesSetsItAndLeavesTheOthers) {
    // The order goes up and down and returns to the starting value 1. It ends on 2, which the last
    // step below chooses again.
    for (const std::int32_t chosen : {3, 5, 1, 2}) {
        choose(GTK_WIDGET(onionItem(chosen)));
        EXPECT_EQ(state.onionFrames, chosen);
        // In a radio group the item losing its mark is toggled as well, so the state must end with
        // the newly chosen number and not with the one left behind.
        for (std::int32_t frames = kFewestOnionFrames; frames <= kMostOnionFrames; ++frames) {
            EXPECT_EQ(gtk_check_menu_item_get_active(onionItem(frames)), frames == chosen)
                << frames << " with " << chosen << " chosen";
        }
    }
    // Choosing the number already chosen keeps it.
    choose(GTK_WIDGET(onionItem(2)));
    EXPECT_EQ(state.onionFrames, 2);
}

}  // namespace
