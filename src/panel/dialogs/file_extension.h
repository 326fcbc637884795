// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The choosers' rule for a name typed without its extension. Only the file
// name, after the last '/', counts: the dot of "dir.v2/walk" is the folder's.

// Whether the file name has an extension: a dot with something after it,
// beyond the dots it starts with ("my.walk" has; ".hidden", "walk." have not).
bool hasExtension(const std::string& path);

// `path` with `extension` (".sff") added, only its letters after a trailing
// dot ("walk." gives "walk.sff"); a path that names no file ("", "dir/",
// "..") stays as it is.
std::string withExtension(const std::string& path, const char* extension);

// What Save As saves for a typed `path`: as it is when it has an extension,
// else with `extension` added.
std::string withDefaultExtension(const std::string& path, const char* extension);
