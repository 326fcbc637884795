// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/symmetry_items.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/turn_commands.h"
#include "panel/message_line.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

namespace {

// Holds two Edit menu features: a check item that copies its state into the session's symmetric
// posing flag, as long as a scene is set, and the command that shortens turns on the selected
// frames and reports those it could not shorten.
void onSymmetricPosingToggled(GtkCheckMenuItem* item, gpointer) {
    if (session.state.scene == nullptr) return;
    session.state.symmetricPosing = gtk_check_menu_item_get_active(item) ? 1 : 0;
}

}  // namespace

void addSymmetricPosingItem(GtkWidget* editMenu) {
    GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(translate(N_("_Symmetric Posing")));
    gtk_widget_set_name(item, "symmetric-posing");
    g_signal_connect(item, "toggled", G_CALLBACK(onSymmetricPosingToggled), nullptr);
    gtk_menu_shell_append(GTK_MENU_SHELL(editMenu), item);
}

void runShortestTurns() {
    std::int32_t stillLong = 0;
    // A command that was not done, or one that left no long turn, shows nothing here.
    if (shortenSelectedTurns(&stillLong) != kCommandDone || stillLong == 0) return;
    // The count picks the singular or plural form by the language's own rules; the text still
    // holds %d, filled in below.
    const char* format = dngettext("quorvantel",
                                   "%d turn still takes the long way: the frames around the chosen ones keep "
                                   "their angles.",
                                   "%d turns still take the long way: the frames around the chosen ones keep "
                                   "their angles.",
                                   gulong(stillLong));
    gchar* text = g_strdup_printf(format, int(stillLong));
    showMessage(text);
    g_free(text);
}
