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

// The file a save chooser's typed name stands for, e.g. with the extension
// of the chosen filter added.
using NameCompletion = std::string (*)(GtkFileChooser* chooser, const std::string& typed);

// Runs a save chooser with fileDialogRunner, through runDialog (so that a
// signal that ends the run ends it too), and returns the response. An
// accepted name is completed before GTK looks at it, so that its question
// about replacing a file is about the file that will be written.
gint runCompletingName(GtkDialog* dialog, NameCompletion complete);

// The file choosers, filtered to animation files, scene files, both or
// all: the chosen name, or empty when the user cancels. Open starts on both
// kinds; Save As on the scenes' filter for a `scene` (a document an
// animation file cannot hold), else on the animation files', and a name
// typed without an extension gets the chosen filter's, or the document's
// kind's under the filters that show both.
std::string chooseFileToOpen(GtkWindow* parent);
std::string chooseFileToSave(GtkWindow* parent, const std::string& suggested, bool scene = false);
