// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The recent animation files live in the desktop's shared list of recently
// used files, the XBEL file that GTK's GtkRecentManager and file chooser
// keep, marked as this program's, so that other programs' files never show
// under File and the desktop's choosers see ours. It is read and written
// here with GLib's GBookmarkFile, as GtkRecentManager does, but without the
// manager's file monitor and its thread.

constexpr int kRecentFileLimit = 8;

// $XDG_DATA_HOME/recently-used.xbel, where GTK 2.24 keeps the list.
std::string recentListPath();

// Makes the list's folder, mode 0700 as the XDG base directories want new
// ones, when it does not exist: GTK's own keeper of the list, which the file
// choosers use, would only warn that it cannot write there.
void makeRecentListFolder();

// The program's files in the list that still exist, the latest used first,
// at most kRecentFileLimit, as local file names. None when the list cannot
// be read.
std::vector<std::string> recentFiles();

// The recent files under File: a loaded or saved file goes to the top.
void rememberRecentFile(const char* name);
