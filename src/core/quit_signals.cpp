// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/quit_signals.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>

namespace {

gboolean onQuitSignal(gpointer) {
    gtk_main_quit();
    return G_SOURCE_CONTINUE;
}

}  // namespace

void installQuitSignals() {
    g_unix_signal_add(SIGINT, onQuitSignal, nullptr);
    g_unix_signal_add(SIGTERM, onQuitSignal, nullptr);
}
