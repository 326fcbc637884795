// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editing_session.h"

#include <gtk/gtk.h>

#include <cstdint>

// Runs a value handler's command: the widget that gave the value shows it,
// so the refresh its change would bring is left out (followSessionInPanel),
// which would otherwise write the model's rounded value back into a spin
// being turned.
extern bool panelShowsChange;
template <typename Command>
int fromShownValue(Command&& command) {
    const bool was = panelShowsChange;
    panelShowsChange = true;
    const int result = command();
    panelShowsChange = was;
    return result;
}

// Runs no `handler` of `instance` until the matching unblock.
void blockHandler(gpointer instance, GCallback handler);
void unblockHandler(gpointer instance, GCallback handler);

// Puts "combolimbs" on the item of `limb` and "combotoin" on the item of
// `easing` (no item and an empty entry for an easing it does not list),
// without running their handlers.
void showSelectedLimb(GtkWidget* combo, std::int32_t limb);
void showEasing(GtkWidget* combo, std::uint8_t easing);
