// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// Runs a question the editor puts to the user (save changes first? recover
// an earlier run's changes?) until it is answered, and returns the answer:
// gtk_dialog_run unless a test answers in its place.
using QuestionRunner = gint (*)(GtkDialog* dialog);
extern QuestionRunner questionRunner;

// Runs `dialog` (a question, a file chooser) through `runner`, which runs a
// main loop of its own until the dialog is answered. After withdrawDialogs
// it is not shown and the answer is GTK_RESPONSE_NONE.
gint runDialog(GtkDialog* dialog, gint (*runner)(GtkDialog* dialog));

// Puts `dialog` to the user through questionRunner, as runDialog does.
gint askQuestion(GtkDialog* dialog);

// The run is ending by a signal: every dialog that is up (a question, a file
// chooser, About, GTK's own, such as a chooser's question whether to replace
// a file) is answered with GTK_RESPONSE_NONE, so that the main loops the
// running ones run end and the main loop's end is reached; every later
// dialog is answered so without being shown.
void withdrawDialogs();
