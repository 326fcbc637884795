// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <string>

// Help > User Guide and F1 in both windows: the README, with the pages of
// docs/ beside it, in the program the desktop has for it.

// Opens `uri` with the desktop's program for it, on `parent`'s screen (the
// default screen for null): 0, or -1 with the reason in `why` when nothing
// could open it.
using UriOpener = int (*)(GtkWindow* parent, const char* uri, std::string* why);
// openWithDesktop unless a test sees what would open in its place.
extern UriOpener uriOpener;
int openWithDesktop(GtkWindow* parent, const char* uri, std::string* why);

// Where the guide's first page is; start-up sets it from the installation
// directory (core/install_paths.h).
void setUserGuidePath(const std::string& path);

// Opens the guide: the file at the path set, followed through links, so that
// the build tree's link opens the source tree's README beside its docs/.
// When it is missing or nothing opens it, the message line and a dialog
// (returned, shown and not modal) say where the file is; null when it opened.
GtkWidget* showUserGuide(GtkWindow* parent);
