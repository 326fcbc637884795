// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <string>

// Runs a file chooser until the user answers and returns the response;
// gtk_dialog_run unless a test answers in its place.
using FileDialogRunner = gint (*)(GtkDialog* dialog);
extern FileDialogRunner fileDialogRunner;

// Opens the chooser in the folder of `path` with its base name typed in.
void suggestFile(GtkFileChooser* chooser, const std::string& path);
