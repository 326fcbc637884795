// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <glib.h>

#include <cstddef>
#include <string>

// The settings file's text, read without ever waiting: start-up reads it,
// and a FIFO, a device or a huge file at its name must not hold the start.

// Larger files are not settings files the editor wrote.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;

enum class SettingsText { kRead, kMissing, kRefused };

// Reads `file` (a symbolic link is followed) into `text`. kMissing when
// there is none, as on a first start; kRefused, with the reason in `why`,
// for a file that cannot be opened or read, is no plain file or is larger
// than kLargestSettingsFile.
SettingsText readSettingsText(const std::string& file, std::string* text, std::string* why);

// readSettingsText, then `keys` from the text: kRefused, with the reason, for
// a file that is there but no key file. Such a file is never written over.
SettingsText loadSettingsKeys(const std::string& file, GKeyFile* keys, std::string* why);
