// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/user_guide.h"

#include "panel/message_line.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

#include <cstdlib>

// Opens the user guide through the desktop and, when that fails, tells the user where the file is.
// showUserGuide resolves the path kept by setUserGuidePath, turns it into a file URI and hands
// that to uriOpener. A missing file, a failed conversion and a failed opener all end in
// sayWhereTheGuideIs, which writes the message line and builds the dialog. The path must be set
// first: while it is empty, the guide counts as not installed.
UriOpener uriOpener = openWithDesktop;

namespace {

std::string guidePath;

// Takes ownership of a string allocated by GLib and frees it. Null becomes an empty string, which
// showUserGuide relies on to notice a failed URI conversion.
std::string owned(gchar* text) {
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// The labels of a message dialog, so that the path can be selected and copied.
void makeLabelsSelectable(GtkWidget* widget) {
    if (GTK_IS_LABEL(widget)) gtk_label_set_selectable(GTK_LABEL(widget), TRUE);
    if (!GTK_IS_CONTAINER(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    // The list is a fresh copy and is freed below, while the widgets stay the container's.
    for (GList* c = children; c != nullptr; c = c->next) makeLabelsSelectable(GTK_WIDGET(c->data));
    g_list_free(children);
}

// The message line says it with the path first, which it shortens in the
// middle where the line is too narrow; the dialog shows the whole path.
GtkWidget* sayWhereTheGuideIs(GtkWindow* parent, const std::string& shown, const char* what, const char* line,
                              const std::string& why) {
    showFailure(owned(g_strdup_printf(line, shown.c_str())));
    GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                                               GTK_BUTTONS_CLOSE, "%s", what);
    gtk_window_set_title(GTK_WINDOW(dialog), translate(N_("User Guide")));
    std::string detail = owned(g_strdup_printf(translate(N_("The user guide is the file\n%s\n"
                                                            "Any text editor or web browser shows it.")),
                                               shown.c_str()));
    if (!why.empty()) detail += "\n\n" + why;
    // The detail goes in through "%s" because a path may hold a percent sign, which would
    // otherwise be read as a format.
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
    makeLabelsSelectable(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)));
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
    return dialog;
}

}  // namespace

int openWithDesktop(GtkWindow* parent, const char* uri, std::string* why) {
    GdkScreen* screen = parent != nullptr ? gtk_window_get_screen(parent) : gdk_screen_get_default();
    GError* error = nullptr;
    if (gtk_show_uri(screen, uri, gtk_get_current_event_time(), &error)) return 0;
    *why = error != nullptr ? error->message : "";
    // Only after the message is copied, since this frees it; a null error is accepted.
    g_clear_error(&error);
    return -1;
}

void setUserGuidePath(const std::string& path) { guidePath = path; }

GtkWidget* showUserGuide(GtkWindow* parent) {
    // With a null buffer realpath allocates the result by malloc, hence std::free rather than
    // g_free. It gives null for a missing file or a broken link.
    char* resolved = guidePath.empty() ? nullptr : realpath(guidePath.c_str(), nullptr);
    if (resolved == nullptr || !g_file_test(resolved, G_FILE_TEST_IS_REGULAR)) {
        std::free(resolved);
        const std::string shown = owned(g_filename_display_name(guidePath.c_str()));
        return sayWhereTheGuideIs(parent, shown, translate(N_("The user guide is not installed")),
                                  // TRANSLATORS: %s is the path where the guide should be.
                                  translate(N_("%s: not installed")), std::string());
    }
    const std::string path = resolved;
    std::free(resolved);
    GError* error = nullptr;
    const std::string uri = owned(g_filename_to_uri(path.c_str(), nullptr, &error));
    std::string why = error != nullptr ? error->message : "";
    g_clear_error(&error);
    // An empty URI skips the opener, so `why` keeps the conversion's error.
    if (!uri.empty() && uriOpener(parent, uri.c_str(), &why) == 0) return nullptr;
    return sayWhereTheGuideIs(parent, owned(g_filename_display_name(path.c_str())),
                              translate(N_("No program could open the user guide")),
                              // TRANSLATORS: %s is the path of the guide.
                              translate(N_("%s: no program opens it")), why);
}
