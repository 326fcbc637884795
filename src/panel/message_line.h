// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The line under "Debug Messages" and the Filename entry.

// A failure that must not pass for a success (a file that would not load or
// save): the reason goes under "Debug Messages" and, as one line, to
// standard error.
void showFailure(const std::string& reason);
// A message that is no failure ("Saved walk.sff: 6 frames"), in the same line;
// an empty text clears it.
void showMessage(const std::string& text);
// Puts `name` into the Filename entry, so that Save writes back to the file
// the document came from. A name that is not UTF-8 cannot be held by the
// entry and leaves it as it was.
void showFileName(const char* name);
