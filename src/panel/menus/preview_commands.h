// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>

// The keys the preview window takes while it has the focus, in GDK's terms
// so that the panel's help lists the very table that acts.
enum class PreviewAction {
    PreviousFrame,
    NextFrame,
    FirstFrame,
    LastFrame,
    TogglePlayback,
    NextLimb,
    PreviousLimb,
    ResetCamera,
    FrontView,
    SideView,
    TopView,
    FitFigure,
};

struct PreviewKey {
    guint key;
    PreviewAction action;
    const char* description;   // untranslated
    // Held with the key (Shift+Tab); other entries take the key with or
    // without Shift.
    GdkModifierType modifiers = GdkModifierType(0);
};

extern const PreviewKey kPreviewKeys[];
extern const std::size_t kPreviewKeyCount;

// Runs what `key` with `modifiers` means in the preview: a shortcut of
// the menus, or one of kPreviewKeys without Ctrl or Alt. False when it means
// nothing there.
bool runPreviewKey(guint key, GdkModifierType modifiers);

// FRAME NUMBER's steps: by one with its wrap rules (past the last frame to
// frame 0, before frame 0 to the last: goToWrappedFrame), or to the first or
// last frame.
void stepFrame(int by);
void showFirstFrame();
void showLastFrame();
// Presses or releases PREVIEW, as a click does.
void togglePlayback();
// The next (by 1) or previous (by -1) limb in rig order, round from FEETL to TORSO.
void stepLimb(int by);
