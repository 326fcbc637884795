// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/seeing_items.h"

#include "editing/editing_session.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

#include <string>

namespace {

// As many as the preview draws (kMostOnionFrames); the panel knows no drawing.
constexpr std::int32_t kOnionFrameChoices = 5;

void onSeeThroughToggled(GtkCheckMenuItem* item, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.seeThroughHead = gtk_check_menu_item_get_active(item) ? 1 : 0;
}

// Both the item left and the item chosen say they toggled; the chosen one
// sets the number.
void onOnionFramesToggled(GtkCheckMenuItem* item, gpointer data) {
    if (session.state.scene == nullptr || !gtk_check_menu_item_get_active(item)) return;
    session.state.onionFrames = GPOINTER_TO_INT(data);
}

}  // namespace

void addSeeingItems(GtkWidget* viewMenu) {
    GtkWidget* seeThrough = gtk_check_menu_item_new_with_mnemonic(translate(N_("See-Through _Head")));
    gtk_widget_set_name(seeThrough, "see-through-head");
    g_signal_connect(seeThrough, "toggled", G_CALLBACK(onSeeThroughToggled), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(viewMenu), seeThrough);

    GtkWidget* onion = gtk_menu_item_new_with_mnemonic(translate(N_("_Onion Frames")));
    gtk_widget_set_name(onion, "onion-frames");
    GtkWidget* numbers = gtk_menu_new();
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(onion), numbers);
    GSList* group = nullptr;
    for (std::int32_t frames = 1; frames <= kOnionFrameChoices; ++frames) {
        const std::string caption = "_" + std::to_string(frames);
        GtkWidget* item = gtk_radio_menu_item_new_with_mnemonic(group, caption.c_str());
        group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(item));
        gtk_widget_set_name(item, ("onion-frames-" + std::to_string(frames)).c_str());
        // The first of a group starts chosen: 1, as the editor starts.
        g_signal_connect(item, "toggled", G_CALLBACK(onOnionFramesToggled), GINT_TO_POINTER(frames));
        gtk_menu_shell_append(GTK_MENU_SHELL(numbers), item);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(viewMenu), onion);
}
