// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a save written into the old file itself keeps that file's old bytes
// until the new ones are on disk. The copy is named after the file's device
// and inode, so the reader of any of its names finds it; while it exists, an
// in-place save of that file was cut short.

#include <string>
#include <sys/stat.h>

// The directory of the copies (the editor's recovery directory); empty, the
// start, keeps no copy.
void setInPlaceCopyDirectory(const std::string& directory);

// The copy of the file with `info`, or empty when no directory is set.
std::string inPlaceCopyPath(const struct stat& info);
