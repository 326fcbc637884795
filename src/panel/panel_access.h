// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/editor_state.h"

#include <gtk/gtk.h>

#include <cstdint>

// The editor state when the handlers may work on it: set, with a document
// that holds the current frame. Null otherwise.
EditorState* editableState();
// The same, when the selected limb is also one the panel offers.
EditorState* limbEditableState();

// Runs no `handler` of `instance` until the matching unblock.
void blockHandler(gpointer instance, GCallback handler);
void unblockHandler(gpointer instance, GCallback handler);

// Puts "combolimbs" on the item of `limb` and "combotoin" on the item of
// `easing` (no item and an empty entry for an easing it does not list),
// without running their handlers.
void showSelectedLimb(GtkWidget* combo, std::int32_t limb);
void showEasing(GtkWidget* combo, std::uint8_t easing);
