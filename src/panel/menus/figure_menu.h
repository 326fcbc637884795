// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The Figure menu, between View and Help: Add Figure, Add Figure From File…,
// Remove Figure, Rename…, Colour…, Previous Figure and Next Figure, their
// shortcuts on `accelGroup`.
void addFigureMenu(GtkWidget* bar, GtkAccelGroup* accelGroup);
// Remove Figure can be chosen only while the scene has another figure.
void refreshFigureMenu();

// What the items run. A refusal's reason goes to the message line.
void addFigureShowingReason();
// A file chooser with the filters of Open, the file read with the progress
// bar as Open reads it (Escape cancels); of a scene file of several figures,
// a question which one (figureChoice: the names in a combo box).
void addFigureFromChosenFile();
void removeFigureShowingReason();
// A dialog with the name in an entry (figureNameEntry).
void renameChosenFigure();
// GTK's colour selection dialog, starting on the figure's colour.
void recolourChosenFigure();

// The names of the dialogs' widgets, for the tests that answer them.
extern const char kFigureChoiceName[];
extern const char kFigureNameEntryName[];
