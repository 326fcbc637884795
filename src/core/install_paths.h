// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where an installation keeps the editor's files. The build configures a data
// directory, a catalogue directory and a documentation directory; each is taken under the installation
// directory (the one above bin/, see installationDirectory) when relative and
// as it is when absolute, so a moved relative installation keeps working.

// `configured` under `installationDir` when relative, `configured` itself
// when absolute.
std::string installedDirectory(const char* installationDir, const char* configured);

// The installed default animation: <data directory>/zorvalit/generic.sff.
std::string defaultAnimationPath(const char* installationDir);

// The folder of the shipped poses: <data directory>/zorvalit/poses.
std::string shippedPoseFolder(const char* installationDir);

// The installed 48 by 48 icon of the windows:
// <data directory>/icons/hicolor/48x48/apps/zorvalit.png.
std::string windowIconPath(const char* installationDir);

// The directory the message catalogues are bound to.
std::string localeDirectory(const char* installationDir);

// The user guide's first page, the README: <doc directory>/README.md. The
// build tree links it to the source tree's.
std::string userGuidePath(const char* installationDir);
