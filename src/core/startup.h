#pragma once

#include <glib.h>

// The editor's start-up, up to the main loop: binds the message domain to
// <installation>/lib/locale, initialises GTK with the command line, builds and
// shows the panel (its destruction ends the main loop), installs `idle` as
// the idle handler (the tick; measurements pass their own), makes SIGINT and
// SIGTERM end the main loop, opens the preview and runs initEditor. Returns
// the installation directory text, which shutdownEditor releases.
char* startEditor(int* argc, char*** argv, GSourceFunc idle);
