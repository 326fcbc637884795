// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_access.h"

#include "panel/frame_handlers.h"
#include "panel/limb_handlers.h"

namespace {

// Shows item `index` of a combo with an entry, or no item and an empty entry
// when the combo has no such item. GTK reports both through "changed", so
// `handler` is held back meanwhile.
void showComboItem(GtkWidget* combo, GCallback handler, int index, int itemCount) {
    if (combo == nullptr) return;
    blockHandler(combo, handler);
    if (index >= 0 && index < itemCount) {
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), index);
    } else {
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), -1);
        gtk_entry_set_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(combo))), "");
    }
    unblockHandler(combo, handler);
}

}  // namespace

void blockHandler(gpointer instance, GCallback handler) {
    g_signal_handlers_block_by_func(instance, reinterpret_cast<gpointer>(handler), nullptr);
}

void unblockHandler(gpointer instance, GCallback handler) {
    g_signal_handlers_unblock_by_func(instance, reinterpret_cast<gpointer>(handler), nullptr);
}

void showSelectedLimb(GtkWidget* combo, std::int32_t limb) {
    showComboItem(combo, G_CALLBACK(onComboLimbsChanged), limb - TORSO, FEETL);
}

void showEasing(GtkWidget* combo, std::uint8_t easing) {
    showComboItem(combo, G_CALLBACK(onComboToinChanged), easing, SINUS + 1);
}
