// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/motion_view_items.h"

#include "editing/editing_session.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

namespace {

using Flag = std::int32_t EditorState::*;

void onFlagItemToggled(GtkCheckMenuItem* item, gpointer data) {
    if (session.state.scene == nullptr) return;
    // `data` is the `which` of addFlagItem: 0 picks showMotionPath, any other number
    // showNextFrame.
    const Flag flag = GPOINTER_TO_INT(data) == 0 ? &EditorState::showMotionPath : &EditorState::showNextFrame;
    // The flag is a 32-bit integer, so the tick is stored as 1 or 0.
    session.state.*flag = gtk_check_menu_item_get_active(item) ? 1 : 0;
}

void addFlagItem(GtkWidget* menu, const char* name, const char* caption, int which) {
    GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(caption);
    gtk_widget_set_name(item, name);
    // The number travels inside the pointer itself, so nothing is allocated or has to outlive the
    // item.
    g_signal_connect(item, "toggled", G_CALLBACK(onFlagItemToggled), GINT_TO_POINTER(which));
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
}

}  // namespace

void addMotionViewItems(GtkWidget* viewMenu) {
    addFlagItem(viewMenu, "motion-path", translate(N_("Motion _Path")), 0);
    addFlagItem(viewMenu, "next-frame", translate(N_("_Next Frame")), 1);
}
