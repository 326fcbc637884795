// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/quit_signals.h"

#include "panel/dialogs/question_dialog.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>

namespace {

// Never asks: the dialogs that are up are withdrawn (each runs a main loop
// of its own, which would go on without the main loop's end), and unsaved
// changes stay in the recovery document.
gboolean onQuitSignal(gpointer) {
    withdrawDialogs();
    gtk_main_quit();
    return G_SOURCE_CONTINUE;
}

}  // namespace

void installQuitSignals() {
    g_unix_signal_add(SIGINT, onQuitSignal, nullptr);
    g_unix_signal_add(SIGTERM, onQuitSignal, nullptr);
    // A closed terminal or a logout.
    g_unix_signal_add(SIGHUP, onQuitSignal, nullptr);
}

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }
