// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/reach_item.h"

#include "editing/editing_session.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

namespace {

// Adds a check item to the Edit menu and copies its state into the session's flag whenever it is
// toggled; without a scene the flag stays as it is.
void onReachItemToggled(GtkCheckMenuItem* item, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.reachByDefault = gtk_check_menu_item_get_active(item) ? 1 : 0;
}

}  // namespace

void addReachItem(GtkWidget* editMenu) {
    GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(translate(N_("Reach With _Hands and Feet")));
    gtk_widget_set_name(item, "reach-with-hands-and-feet");
    // Connected before the item joins the menu, so no toggle goes unheard.
    g_signal_connect(item, "toggled", G_CALLBACK(onReachItemToggled), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(editMenu), item);
}
