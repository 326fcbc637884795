// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the editor's questions (questionRunner) in a test: each dialog is
// read, then answered with the next of the answers given.

#include "panel/dialogs/question_dialog.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

struct AskedQuestion {
    std::string title;
    std::string text;
    std::string secondary;
    std::vector<std::pair<std::string, gint>> buttons;   // label and response, in order
    gint defaultResponse = GTK_RESPONSE_NONE;
};

struct QuestionAnswers {
    std::vector<gint> answers;   // in turn; closing the dialog once they run out
    std::vector<AskedQuestion> asked;
};

inline QuestionAnswers* questionAnswers = nullptr;

inline std::string ownedText(gchar* text) {
    std::string copy = text != nullptr ? text : "";
    g_free(text);
    return copy;
}

inline gint answerQuestion(GtkDialog* dialog) {
    AskedQuestion asked;
    asked.title = gtk_window_get_title(GTK_WINDOW(dialog)) ? gtk_window_get_title(GTK_WINDOW(dialog)) : "";
    gchar* text = nullptr;
    gchar* secondary = nullptr;
    g_object_get(dialog, "text", &text, "secondary-text", &secondary, nullptr);
    asked.text = ownedText(text);
    asked.secondary = ownedText(secondary);
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(gtk_dialog_get_action_area(dialog)));
    for (GList* b = buttons; b != nullptr; b = b->next) {
        GtkWidget* button = GTK_WIDGET(b->data);
        const gint response = gtk_dialog_get_response_for_widget(dialog, button);
        asked.buttons.emplace_back(gtk_button_get_label(GTK_BUTTON(button)), response);
        if (gtk_widget_has_default(button)) asked.defaultResponse = response;
    }
    g_list_free(buttons);
    QuestionAnswers& answers = *questionAnswers;
    const std::size_t index = answers.asked.size();
    answers.asked.push_back(asked);
    return index < answers.answers.size() ? answers.answers[index] : GTK_RESPONSE_DELETE_EVENT;
}
