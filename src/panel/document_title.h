// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The panel window's title: the title it was built with, then the
// document's name, marked with "*" while the document has unsaved changes:
// "Zorvalit   O-|-<    ver 0.2.2 - *walk.sff".
std::string documentTitle();
// The title's listener of the session (editing/session_changes.h).
void followSessionInTitle(unsigned changes);
