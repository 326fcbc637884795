// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a save written into the old file itself keeps that file's old bytes
// until the new ones are on disk: in the editor's recovery directory, else,
// where no copy can be made there, beside the file. The copy is named after
// the file's device and inode, so the reader of any of its names finds it
// (beside the file: any of its names in that directory); while it exists, an
// in-place save of that file was cut short.

#include <string>
#include <sys/stat.h>

// The recovery directory, where copies go first; empty, the start, for none.
void setInPlaceCopyDirectory(const std::string& directory);

// The copy of the file with `info` in the recovery directory, or empty when
// no directory is set.
std::string inPlaceCopyPath(const struct stat& info);

// The copy of the file `path` (its last component not a link) with `info`
// beside it, in its directory as an absolute path:
// "DIR/.zorvalit-in-place-DEVICE-INODE.sff".
std::string besideCopyPath(const std::string& path, const struct stat& info);

// The copy a cut-short save of that file left, in the recovery directory or
// beside it; empty when there is none. Anything under a copy's name counts.
std::string keptCopyOf(const std::string& path, const struct stat& info);

// Removes the copies of that file from both places: its save went through.
void removeKeptCopies(const std::string& path, const struct stat& info);
