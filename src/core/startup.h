// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <glib.h>

// Binds the message domain to the installed catalogues (localeDirectory),
// its texts in UTF-8, so that what follows speaks the user's language.
void bindMessageDomain();

// The editor's start-up, up to the main loop: sets the preview's SDL
// environment (preparePreviewEnvironment), binds the message domain
// (bindMessageDomain), initialises GTK with the
// command line (a --display reaches the preview too), makes the folder of the
// recent-files list, gives the windows the editor's icon (loadWindowIcon),
// builds the panel, reads the workplace (beginWorkplace) and shows the panel
// (its destruction ends the main loop), makes SIGINT, SIGTERM and SIGHUP end
// the main loop, opens the preview where the workplace says
// (workplacePreviewSpot), installs `idle` as the tick (installTick;
// measurements pass their own), runs initEditor with `file` (the command
// line's FILE; null for the default animation) and starts the workplace
// (startWorkplace). Returns the installation directory text, which
// shutdownEditor releases; null, after one line on standard error, when no
// display can be opened.
char* startEditor(int* argc, char*** argv, GSourceFunc idle, const char* file = nullptr);
