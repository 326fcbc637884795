// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>
#include <gdk/gdk.h>

// The preview's key presses (SDL events) as the panel's commands take them
// (GDK key values): the shortcuts of the menus and the preview's own
// keys (panel/menus/preview_commands.h). The camera keys and Escape are read as
// held keys by the tick, not here.

// The GDK key value and modifiers of an SDL key; false for keys no command
// uses.
bool gdkKeyOf(const SDL_keysym& key, guint* gdkKey, GdkModifierType* modifiers);

// Keeps a key press read with the preview's events (a KeyPressHandler).
void notePreviewKey(const SDL_keysym& key);
// Runs the kept presses in order and forgets them. The tick calls it after
// its picture is shown: a command may open a dialog, which runs the main
// loop until it closes.
void runPreviewKeys();
