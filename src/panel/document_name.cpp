// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/document_name.h"

#include "panel/translate.h"

#include <glib.h>

namespace {

std::string openName;

}  // namespace

const std::string& documentName() { return openName; }

void setDocumentName(const std::string& name) { openName = name; }

// GLib hands back a newly allocated string, so it is copied into the result before being freed. A
// name like "walks/walk.sff" comes out as "walk.sff".
std::string displayNameOf(const std::string& name) {
    gchar* shown = g_filename_display_basename(name.c_str());
    std::string result = shown;
    g_free(shown);
    return result;
}

std::string documentDisplayName() {
    return openName.empty() ? translate("Untitled") : displayNameOf(openName);
}
