// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <string>

// The workplace remembered: read from the settings file at start-up, the
// windows put back where they were and the menus' kept items set as they
// were; written again within a second of a change.

// Starts and stops the timer that writes a change; tests fire it
// themselves.
struct WorkplaceTimer {
    guint (*start)(guint milliseconds, GSourceFunc function, gpointer data);
    gboolean (*stop)(guint id);
};
extern WorkplaceTimer workplaceTimer;   // g_timeout_add, g_source_remove

// Changes closer together than this are written at once.
constexpr guint kWorkplaceWriteDelayMs = 500;

// Reads the workplace from `file` (settingsFileName()), never waiting on
// it. A file or a key that cannot be used is said in one line on standard
// error and left as at a first start; so is a window's corner from which
// the window could not be dragged on any monitor now (`previewWidth` wide
// for the preview's). Moves `panel`, not yet shown, where it was.
void beginWorkplace(GtkWidget* panel, const std::string& file, int previewWidth);

// Where the preview's frame is to open: where it was; else, on a first
// start, beside or below `panel` (shown, framed by the window manager if
// there is one) where the preview, `width` by `height` inside, covers none
// of it. Where the panel was put leaves no such room but its monitor has
// room for both, the panel, unless it was put back where the user left it,
// moves so that the two lie side by side (else one above the other) in
// the middle of the monitor. False when none of these: the preview opens
// where it always did.
bool workplacePreviewSpot(GtkWidget* panel, int width, int height, int* x, int* y);

// Once the document is there: sets the menus' kept items (their handlers
// run as for a click), takes the windows' places as they are as written
// and from then on writes the file kWorkplaceWriteDelayMs after something
// kept changes. `preview` is the preview's window, null without one.
void startWorkplace(GtkWidget* panel, GdkWindow* preview);

// Something kept may have changed: the preview moved.
void noteWorkplaceChange();

// Writes at once what changed and is not written yet; at quit.
void flushWorkplace();

// Stops the timer and forgets the windows.
void endWorkplace();
