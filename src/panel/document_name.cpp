// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/document_name.h"

#include "panel/translate.h"

#include <glib.h>

// Makes file names showable: "/tmp/walk.sff" gives "walk.sff", and a document without a name gives
// the translated "Untitled".
std::string displayNameOf(const std::string& name) {
    gchar* shown = g_filename_display_basename(name.c_str());
    std::string result = shown;
    g_free(shown);
    return result;
}

std::string documentDisplayName() {
    return documentName().empty() ? translate("Untitled") : displayNameOf(documentName());
}
