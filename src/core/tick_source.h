// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <glib.h>

// Runs `tick` from the GTK main loop at once, then again each time
// tickWakeDelay says, for as long as it returns TRUE. Idle, it waits on the
// preview's X connection (install it after the preview is open), so that an
// event for the preview wakes it; every turn of the main loop, a panel
// handler's too, asks again, so that what a handler changed is drawn at
// once. At idle priority, as an idle handler would: the panel's input and
// redrawing come first. Returns the source's id.
guint installTick(GSourceFunc tick);
