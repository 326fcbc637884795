// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preview_moves.h"

#include "panel/workplace/workplace.h"
#include "preview/preview_window.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <ctime>

namespace {

// A window manager moving a framed window tells it with a ConfigureNotify
// of its own making; either kind reaches every connection listening.
GdkFilterReturn onPreviewEvent(GdkXEvent* native, GdkEvent*, gpointer) {
    if (static_cast<XEvent*>(native)->type == ConfigureNotify) noteWorkplaceChange();
    return GDK_FILTER_CONTINUE;
}

}  // namespace

GdkWindow* watchPreviewMoves() {
    const unsigned long handle = previewWindowHandle();
    if (handle == 0) return nullptr;
    GdkWindow* window = gdk_window_foreign_new(handle);
    if (window == nullptr) return nullptr;
    // X keeps an event mask for each client, so selecting structure events here leaves SDL's own
    // selection alone.
    gdk_window_set_events(window, GDK_STRUCTURE_MASK);
    gdk_window_add_filter(window, onPreviewEvent, nullptr);
    return window;
}

void waitUntilShown(GtkWidget* window, int timeoutMs) {
    // Before GTK realizes the widget there is no X window to ask about.
    if (window->window == nullptr) return;
    Display* display = GDK_WINDOW_XDISPLAY(window->window);
    const Window handle = GDK_WINDOW_XID(window->window);
    const timespec pause{0, 2 * 1000000L};
    // Counts the sleeps, not the time the X requests take: a timeout of 10 looks at 0, 2, 4, 6, 8
    // and 10, six times at most.
    for (int waited = 0; waited <= timeoutMs; waited += 2) {
        XWindowAttributes attributes{};
        // A zero status means the query failed, which ends the wait; IsViewable needs every
        // ancestor mapped too, a window manager's frame included.
        if (XGetWindowAttributes(display, handle, &attributes) == 0 || attributes.map_state == IsViewable) return;
        nanosleep(&pause, nullptr);
    }
}
