// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/temp_dir.h"

#include <glib.h>

#include <string>

// Gives this test program a data directory of its own ($XDG_DATA_HOME), so
// that GTK's list of recently used files, which the panel and the file
// chooser write, is never the user's, and a config directory of its own
// ($XDG_CONFIG_HOME) for the settings file. Call before gtk_init: GLib reads
// the variables once. Returns the data directory.
inline const std::string& useScratchDataHome() {
    static TempDir dir{"zorvalit-data-home"};
    static TempDir config{"zorvalit-config-home"};
    g_setenv("XDG_DATA_HOME", dir.path.c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", config.path.c_str(), TRUE);
    return dir.path;
}
