// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// Runs a question the editor puts to the user (save changes first? recover
// an earlier run's changes?) until it is answered, and returns the answer:
// gtk_dialog_run unless a test answers in its place.
using QuestionRunner = gint (*)(GtkDialog* dialog);
extern QuestionRunner questionRunner;

// Puts `dialog` to the user through questionRunner. After withdrawQuestions
// it is not shown and the answer is GTK_RESPONSE_NONE.
gint askQuestion(GtkDialog* dialog);

// The run is ending by a signal: the question up, if any, is answered with
// GTK_RESPONSE_NONE, as is every later one.
void withdrawQuestions();
