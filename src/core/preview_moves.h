// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The panel's connection is told when the preview's window moves: SDL 1.2
// says nothing of it. Returns the preview's window as GDK knows it (a
// reference the caller releases), each move of it noted to the workplace
// (noteWorkplaceChange); null without a preview.
GdkWindow* watchPreviewMoves();

// Waits, at most `timeoutMs`, until the window manager, if there is one,
// has framed and shown `window`, so that its frame can be measured.
void waitUntilShown(GtkWidget* window, int timeoutMs);
