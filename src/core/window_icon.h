// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

// The editor's icon for its windows: the installed 48 pixel PNG (see
// windowIconPath), else the icon theme's "zorvalit" at 48 pixels; null when
// neither is there, and the windows keep the desktop's generic icon. The
// caller owns the result (g_object_unref). Needs GTK initialised.
GdkPixbuf* loadWindowIcon(const char* installationDir);
