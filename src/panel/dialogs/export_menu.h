// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/dialogs/export_options.h"

#include <gtk/gtk.h>

#include <string>

// How File > Export reaches the export, which the panel does not link: the
// editor core fills these in at start-up. Unset, Export does nothing.
struct ExportHooks {
    bool (*running)() = nullptr;                          // an export is under way
    // Says in the message line how it goes; `options` as the window left them.
    void (*start)(const std::string& output, const ExportOptions& options) = nullptr;
};
extern ExportHooks exportHooks;

// The formats File > Export offers, one filter each, in the chooser's order.
struct ExportChoice {
    const char* filterName;   // untranslated
    const char* extension;    // lower case, with the dot
};
extern const ExportChoice kExportChoices[];
extern const int kExportChoiceCount;

// File > Export…: refused with a message while an export runs; otherwise a
// file chooser showing the options the settings file remembers, then the
// export of the document as it is now, the options chosen remembered there.
void exportDocument();

// The chooser for the export's output, starting on `suggested` (a name with
// its folder). The name accepted, with the extension of the format chosen
// (exportNameFor) added before the chooser asks about replacing a file, or
// empty on Cancel. With `options`, the chooser shows them below the files
// (ExportOptionsBox), and they are what the user left them on acceptance.
std::string chooseFileToExport(GtkWindow* parent, const std::string& suggested, ExportOptions* options = nullptr);

// `chosen` as it is when it ends in one of the formats' extensions (in any
// case), else with the extension of choice `choice` (0 when out of range)
// added, also after another extension, since the extension decides the
// format; after a trailing dot only its letters.
std::string exportNameFor(const std::string& chosen, int choice);
