// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/dialogs/export_options.h"

#include <string>

// The export window's choices in the settings file (docs/settings-file.md),
// a key file of group [Export], numbers written the C way in every locale.

// $XDG_CONFIG_HOME/zorvalit/settings.ini (~/.config when unset).
std::string settingsFileName();

// The choices `file` holds; each key that is missing, unreadable or out of
// range keeps the default, as does every key of a file that is missing or
// no key file. Never waits on the file (settings_text.h).
ExportOptions loadExportOptions(const std::string& file);

// Writes `options` into `file`, keeping its other groups and keys, making
// its folder (mode 0700) when missing. 0, or -1 with the reason in `why`;
// a file that could not be read as a key file (a FIFO, a picture) is left
// as it is, with "FILE: REASON".
int saveExportOptions(const std::string& file, const ExportOptions& options, std::string* why);
