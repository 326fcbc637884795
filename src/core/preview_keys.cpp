// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preview_keys.h"

#include "panel/menus/preview_commands.h"

#include <gdk/gdkkeysyms.h>

namespace {

struct PendingKey {
    guint key;
    GdkModifierType modifiers;
};

// More presses than a tick can see from a hand; the rest are dropped.
constexpr int kPendingLimit = 32;
PendingKey pending[kPendingLimit];
int pendingCount = 0;

}  // namespace

bool gdkKeyOf(const SDL_keysym& key, guint* gdkKey, GdkModifierType* modifiers) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        // SDL's letters are their lower-case ASCII codes, as GDK's are.
        *gdkKey = GDK_a + guint(key.sym - SDLK_a);
    } else if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        *gdkKey = GDK_0 + guint(key.sym - SDLK_0);
    } else {
        switch (key.sym) {
            case SDLK_PAGEUP: *gdkKey = GDK_Page_Up; break;
            case SDLK_PAGEDOWN: *gdkKey = GDK_Page_Down; break;
            case SDLK_HOME: *gdkKey = GDK_Home; break;
            case SDLK_END: *gdkKey = GDK_End; break;
            case SDLK_SPACE: *gdkKey = GDK_space; break;
            case SDLK_TAB: *gdkKey = GDK_Tab; break;
            case SDLK_F1: *gdkKey = GDK_F1; break;
            default: return false;
        }
    }
    int mask = 0;
    if ((key.mod & KMOD_CTRL) != 0) mask |= GDK_CONTROL_MASK;
    if ((key.mod & KMOD_SHIFT) != 0) mask |= GDK_SHIFT_MASK;
    if ((key.mod & KMOD_ALT) != 0) mask |= GDK_MOD1_MASK;
    *modifiers = GdkModifierType(mask);
    return true;
}

void notePreviewKey(const SDL_keysym& key) {
    PendingKey press;
    if (pendingCount == kPendingLimit || !gdkKeyOf(key, &press.key, &press.modifiers)) return;
    pending[pendingCount++] = press;
}

void runPreviewKeys() {
    // Taken first: a command that runs the main loop (a dialog) runs ticks
    // that keep presses of their own.
    PendingKey presses[kPendingLimit];
    const int count = pendingCount;
    for (int i = 0; i < count; ++i) presses[i] = pending[i];
    pendingCount = 0;
    for (int i = 0; i < count; ++i) runPreviewKey(presses[i].key, presses[i].modifiers);
}
