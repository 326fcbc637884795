// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_icon.h"

#include "core/install_paths.h"

#include <gtk/gtk.h>

#include <string>

GdkPixbuf* loadWindowIcon(const char* installationDir) {
    // The file by its path first: the build tree and an installation under an
    // unusual prefix have it where no icon theme looks.
    const std::string path = windowIconPath(installationDir);
    GdkPixbuf* icon = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    if (icon == nullptr) {
        // A program moved away from its data still finds an installed copy.
        icon = gtk_icon_theme_load_icon(gtk_icon_theme_get_default(), "zorvalit", 48, GtkIconLookupFlags(0), nullptr);
    }
    if (icon == nullptr) return nullptr;
    // The preview takes straight RGBA rows.
    GdkPixbuf* rgba = gdk_pixbuf_add_alpha(icon, FALSE, 0, 0, 0);
    g_object_unref(icon);
    return rgba;
}
