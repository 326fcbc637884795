// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <glib.h>

// The GTK idle handler: draws one picture in the preview (the current frame
// with its onion skin while editing, the blended pose while playing), runs
// the playback clock, turns the camera while the preview has the focus,
// discards the preview's events, swaps, and ends the main loop on Escape.
// Always returns TRUE so that it stays installed; the argument is unused.
gboolean tick(gpointer unused);
