// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <glib.h>

// Runs `tick` from the GTK main loop at once, then again each time
// tickWakeDelay says, for as long as it returns TRUE. At idle priority, as
// an idle handler would: the panel's input and redrawing come first.
// Returns the source's id.
guint installTick(GSourceFunc tick);
