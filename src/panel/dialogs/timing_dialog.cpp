// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/timing_dialog.h"

#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/frame_commands.h"
#include "editing/timing_scale.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

#include <cstdint>

namespace {

// Above INTERVAL's longest for every frame, so that such a sum is refused
// with its reason rather than stopped by the spin.
constexpr double kLargestTotal = 2147483647.0;

// Adds up the present intervals of the selected frames, which are indices into the scene:
// intervals of 40, 40 and 100 give 180. An empty selection gives 0.
std::int64_t selectedTotal(const EditorState& state) {
    std::int64_t total = 0;
    for (std::int32_t frame : state.selection().frames) total += state.scene->interval(frame);
    return total;
}

// The spin allows no sum below zero: a refusal is of a sum too long.
std::string tooLongReason() {
    // The format takes an int, so the constant is cast to exactly that for the variadic call. The
    // text is copied before g_free, which leaves the caller nothing to release.
    gchar* text = g_strdup_printf(translate(N_("A frame's interval would be longer than %d ms, the longest it can be.")),
                                  int(kLongestInterval));
    std::string reason = text;
    g_free(text);
    return reason;
}

// Any answer but OK, the window's close included, destroys the dialog and changes nothing. After
// OK only kOutOfRange keeps it open, so that another sum can be entered; every other result closes
// it.
void onTimingResponse(GtkDialog* dialog, gint response, gpointer) {
    if (response != GTK_RESPONSE_OK) {
        gtk_widget_destroy(GTK_WIDGET(dialog));
        return;
    }
    GtkSpinButton* spin = GTK_SPIN_BUTTON(g_object_get_data(G_OBJECT(dialog), "total"));
    // Takes in what is typed but not yet parsed. The value read below is the last one the spin
    // accepted: with 180 replaced by 500 and not taken in, the frames would be scaled to 180.
    gtk_spin_button_update(spin);
    if (setSelectionDuration(std::int64_t(gtk_spin_button_get_value(spin))) == kOutOfRange) {
        GtkWidget* reason = GTK_WIDGET(g_object_get_data(G_OBJECT(dialog), "reason"));
        gtk_label_set_text(GTK_LABEL(reason), tooLongReason().c_str());
        gtk_widget_show(reason);
        return;
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

}  // namespace

GtkWidget* showTimingDialog(GtkWindow* parent) {
    const EditorState* state = editableState();
    // Without an editable state no dialog is built, so callers must expect null.
    if (state == nullptr) return nullptr;
    GtkWidget* dialog = gtk_dialog_new_with_buttons(translate(N_("Timing")), parent,
                                                    GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                                    GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL, GTK_STOCK_OK,
                                                    GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    const int frames = state->selection().size();
    // The count is passed twice: the first picks the singular or plural form, the second fills the
    // %d.
    gchar* question = g_strdup_printf(
        dngettext("quorvantel", "The %d selected frame lasts, in milliseconds:",
                  "The %d selected frames last together, in milliseconds:", gulong(frames)),
        frames);
    GtkWidget* label = gtk_label_new(question);
    g_free(question);
    gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.5f);
    GtkWidget* spin = gtk_spin_button_new_with_range(0.0, kLargestTotal, 10.0);
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), 0);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), double(selectedTotal(*state)));
    // Enter in the spin then answers with the default response, set to OK above.
    gtk_entry_set_activates_default(GTK_ENTRY(spin), TRUE);
    GtkWidget* note = gtk_label_new(translate(N_("Each frame keeps its share of the time.")));
    gtk_misc_set_alignment(GTK_MISC(note), 0.0f, 0.5f);
    GtkWidget* reason = gtk_label_new(nullptr);
    gtk_misc_set_alignment(GTK_MISC(reason), 0.0f, 0.5f);
    gtk_label_set_line_wrap(GTK_LABEL(reason), TRUE);

    GtkWidget* box = gtk_vbox_new(FALSE, 6);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), spin, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), note, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), reason, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), box, TRUE, TRUE, 0);
    // The handler finds both widgets by these keys, which must match its own. The pointers are
    // borrowed: the box holds the widgets, so no destroy function is given.
    g_object_set_data(G_OBJECT(dialog), "total", spin);
    g_object_set_data(G_OBJECT(dialog), "reason", reason);
    g_signal_connect(dialog, "response", G_CALLBACK(onTimingResponse), nullptr);
    gtk_widget_show_all(dialog);
    // Must follow gtk_widget_show_all, which would show the still empty label again.
    // onTimingResponse shows it on a refusal.
    gtk_widget_hide(reason);
    return dialog;
}
