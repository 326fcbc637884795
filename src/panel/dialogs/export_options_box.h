// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/dialogs/export_options.h"

#include <gtk/gtk.h>

// The export chooser's extra widget: the command line's options as spin
// buttons, a camera list and check boxes. Each widget has a name
// ("export-width", "export-height", "export-rate", "export-camera",
// "export-environment", "export-loops", "export-duration",
// "export-transparent") by which it can be found.
struct ExportOptionsBox {
    GtkWidget* box = nullptr;   // owned by the chooser once set as its extra widget
    GtkWidget* width = nullptr;
    GtkWidget* height = nullptr;
    GtkWidget* rate = nullptr;
    GtkWidget* camera = nullptr;
    GtkWidget* environment = nullptr;
    GtkWidget* loops = nullptr;
    GtkWidget* duration = nullptr;
    GtkWidget* transparent = nullptr;

    // Makes the widgets, showing `options`.
    void build(const ExportOptions& options);
    ExportOptions read() const;
    // Only the widgets of options that the format of extension `extension`
    // (".gif", ...) takes stay sensitive.
    void showFormat(const char* extension);
};

// Whether the format of `extension` (lower case, with the dot) takes each
// option; the export leaves out those it does not.
bool exportTakesPictureOptions(const char* extension);   // size and camera
bool exportTakesEnvironment(const char* extension);
bool exportTakesLoops(const char* extension);
bool exportTakesTransparency(const char* extension);
