// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

// The strip of thumbnails below the fixed area: one per frame, the current
// one marked. A click goes to a frame, a drag moves it, the context menu
// (right button, Menu key) duplicates, deletes, copies and pastes, and with
// the focus Delete and Backspace delete the current frame.
GtkWidget* createFrameStrip();

// Redraws the thumbnails in view whose frame, or whose mark, changed since
// they were drawn, and only those; all of them when the frame count or the
// camera changed. Cheap enough for every change and every played frame.
void refreshFrameStrip();

// The strip's listener of the session (editing/session_changes.h).
void followSessionInStrip(unsigned changes);
