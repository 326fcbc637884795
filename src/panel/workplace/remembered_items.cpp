// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/workplace/remembered_items.h"

#include <cstring>
#include <string>

namespace {

// Finds check items by widget name in a depth-first walk through a menu bar and its submenus, then
// reads, sets or watches their state. Reading, applying and watching go through the same names,
// the kRememberedChecks entries and the numbered onion names such as "onion-frames-3", so a
// renamed widget drops out of all three. Nothing is cached: each call walks the menus afresh.
std::string onionItemName(int frames) { return "onion-frames-" + std::to_string(frames); }

// Null both when nothing has the name and when the widget found is no check item. Radio items
// pass, since GTK derives them from check items.
GtkCheckMenuItem* checkItemNamed(GtkWidget* bar, const char* name) {
    GtkWidget* item = menuItemNamed(bar, name);
    return item != nullptr && GTK_IS_CHECK_MENU_ITEM(item) ? GTK_CHECK_MENU_ITEM(item) : nullptr;
}

}  // namespace

GtkWidget* menuItemNamed(GtkWidget* shell, const char* name) {
    if (shell == nullptr) return nullptr;
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    // The walk stops at the first match, so of two items with the same name the earlier in menu
    // order wins.
    for (GList* c = children; c != nullptr && found == nullptr; c = c->next) {
        GtkWidget* item = GTK_WIDGET(c->data);
        if (std::strcmp(gtk_widget_get_name(item), name) == 0) {
            found = item;
        } else if (GTK_IS_MENU_ITEM(item)) {
            // An item without a submenu passes null down, which the test at the top answers.
            found = menuItemNamed(gtk_menu_item_get_submenu(GTK_MENU_ITEM(item)), name);
        }
    }
    // Frees the list alone; the widgets still belong to their container.
    g_list_free(children);
    return found;
}

void readRememberedItems(GtkWidget* bar, WorkplaceSettings* settings) {
    for (std::size_t i = 0; i < kRememberedCheckCount; ++i) {
        GtkCheckMenuItem* item = checkItemNamed(bar, kRememberedChecks[i]);
        // -1 stands for an item the menus lack. It is kept apart from 0 so that
        // applyRememberedItems leaves such an entry alone instead of switching it off.
        settings->checks[i] = item == nullptr ? -1 : gtk_check_menu_item_get_active(item) ? 1 : 0;
    }
    settings->onionFrames = 0;
    for (int frames = 1; frames <= kOnionFrameItems; ++frames) {
        GtkCheckMenuItem* item = checkItemNamed(bar, onionItemName(frames).c_str());
        if (item != nullptr && gtk_check_menu_item_get_active(item)) settings->onionFrames = frames;
    }
}

void applyRememberedItems(GtkWidget* bar, const WorkplaceSettings& settings) {
    for (std::size_t i = 0; i < kRememberedCheckCount; ++i) {
        GtkCheckMenuItem* item = checkItemNamed(bar, kRememberedChecks[i]);
        if (item != nullptr && settings.checks[i] >= 0) gtk_check_menu_item_set_active(item, settings.checks[i] != 0);
    }
    if (settings.onionFrames <= 0) return;
    GtkCheckMenuItem* item = checkItemNamed(bar, onionItemName(settings.onionFrames).c_str());
    // Activating one radio item clears the rest of its group, so the others need no call.
    if (item != nullptr) gtk_check_menu_item_set_active(item, TRUE);
}

// Switching between two radio items toggles both, so one choice can call `changed` twice; the
// callback has to bear that.
void watchRememberedItems(GtkWidget* bar, GCallback changed, gpointer data) {
    for (std::size_t i = 0; i < kRememberedCheckCount; ++i) {
        GtkCheckMenuItem* item = checkItemNamed(bar, kRememberedChecks[i]);
        if (item != nullptr) g_signal_connect(item, "toggled", changed, data);
    }
    for (int frames = 1; frames <= kOnionFrameItems; ++frames) {
        GtkCheckMenuItem* item = checkItemNamed(bar, onionItemName(frames).c_str());
        if (item != nullptr) g_signal_connect(item, "toggled", changed, data);
    }
}
