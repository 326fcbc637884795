// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/question_dialog.h"

// Puts questions to the user, one inside another if need be, remembering the innermost so that
// withdrawQuestions can answer it.
QuestionRunner questionRunner = gtk_dialog_run;

namespace {

GtkDialog* openQuestion = nullptr;
bool withdrawn = false;

}  // namespace

gint askQuestion(GtkDialog* dialog) {
    if (withdrawn) return GTK_RESPONSE_NONE;
    GtkDialog* outer = openQuestion;
    openQuestion = dialog;
    const gint answer = questionRunner(dialog);
    openQuestion = outer;
    // Tested again, since the withdrawal may have come while the question was up.
    return withdrawn ? GTK_RESPONSE_NONE : answer;
}

void withdrawQuestions() {
    withdrawn = true;
    if (openQuestion != nullptr) gtk_dialog_response(openQuestion, GTK_RESPONSE_NONE);
}
