// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/export_options_box.h"

#include "panel/translate.h"

#include <glib/gi18n.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

// Shows export options as widgets and turns the widgets back into options. build must run first,
// since showFormat and read use the pointers it fills in. The exportTakes functions decide by
// extension which options a format accepts, and showFormat greys out the others without changing
// their values. read collects every option, greyed or not, so a setting survives a change to a
// format that ignores it.
bool isOneOf(const char* extension, std::initializer_list<const char*> extensions) {
    for (const char* one : extensions) {
        if (std::strcmp(extension, one) == 0) return true;
    }
    return false;
}

GtkWidget* spinButton(const char* name, double low, double high, double step, int digits, double value) {
    // The range constructor derives the digits from the step, so they are set afterwards: a step
    // of 0.1 would show one decimal where the duration wants two. The value is clamped to the
    // range, so a remembered duration of 100000 appears as 86400.
    GtkWidget* spin = gtk_spin_button_new_with_range(low, high, step);
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(spin), guint(digits));
    gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(spin), TRUE);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), value);
    gtk_widget_set_name(spin, name);
    return spin;
}

GtkWidget* checkButton(const char* name, const char* label, bool active) {
    GtkWidget* check = gtk_check_button_new_with_mnemonic(translate(label));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), active);
    gtk_widget_set_name(check, name);
    return check;
}

// A label in `column` of `row` for `target`, with `widget` beside it.
void addRow(GtkWidget* table, guint column, guint row, const char* label, GtkWidget* target, GtkWidget* widget) {
    GtkWidget* caption = gtk_label_new_with_mnemonic(translate(label));
    gtk_misc_set_alignment(GTK_MISC(caption), 0.0f, 0.5f);
    // The target is separate from the widget because the size row holds a box with two spin
    // buttons; the box cannot take the focus, so the mnemonic goes to the width.
    gtk_label_set_mnemonic_widget(GTK_LABEL(caption), target);
    gtk_table_attach(GTK_TABLE(table), caption, column, column + 1, row, row + 1, GTK_FILL, GTK_FILL, 0, 0);
    gtk_table_attach(GTK_TABLE(table), widget, column + 1, column + 2, row, row + 1, GTK_FILL, GTK_FILL, 0, 0);
}

std::int32_t spinValue(GtkWidget* spin) { return gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(spin)); }

bool checked(GtkWidget* check) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(check)) != FALSE; }

}  // namespace

bool exportTakesPictureOptions(const char* extension) {
    // The comparison is exact, so ".GIF" would match nothing; callers pass the extensions of
    // kExportChoices. Web pages take size and camera but none of the options below, and .bvh, .glb
    // and .gltf take none of the four groups.
    return isOneOf(extension, {".gif", ".png", ".mp4", ".webm", ".html"});
}
bool exportTakesEnvironment(const char* extension) { return isOneOf(extension, {".gif", ".png", ".mp4", ".webm"}); }
bool exportTakesLoops(const char* extension) { return isOneOf(extension, {".gif", ".mp4", ".webm"}); }
bool exportTakesTransparency(const char* extension) { return isOneOf(extension, {".gif", ".png"}); }

void ExportOptionsBox::build(const ExportOptions& options) {
    // Columns 0 and 1 hold captions and fields for size, rate, loops and duration; columns 2 and 3
    // hold the camera and, spanning both, the check boxes.
    box = gtk_table_new(4, 4, FALSE);
    gtk_table_set_row_spacings(GTK_TABLE(box), 4);
    gtk_table_set_col_spacings(GTK_TABLE(box), 8);

    // The limits here and for rate and loops match those loadExportOptions accepts; change both
    // together, or a value chosen here is dropped at the next load.
    width = spinButton("export-width", 1, 65535, 1, 0, options.width);
    height = spinButton("export-height", 1, 65535, 1, 0, options.height);
    GtkWidget* size = gtk_hbox_new(FALSE, 4);
    gtk_box_pack_start(GTK_BOX(size), width, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(size), gtk_label_new("\u00d7"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(size), height, FALSE, FALSE, 0);
    addRow(box, 0, 0, N_("_Size:"), width, size);

    rate = spinButton("export-rate", 1, 120, 1, 0, options.rate);
    addRow(box, 0, 1, N_("Frame _rate:"), rate, rate);

    loops = spinButton("export-loops", 0, 65536, 1, 0, options.loops);
    gtk_widget_set_tooltip_text(loops, translate(N_("A GIF plays this many times, 0 for forever; a video holds "
                                                    "the loop this many times, 0 for once")));
    addRow(box, 0, 2, N_("_Loops:"), loops, loops);

    duration = spinButton("export-duration", 0, 86400, 0.1, 2, options.duration);
    gtk_widget_set_tooltip_text(duration, translate(N_("Seconds of the loop to export, 0 for the whole loop")));
    addRow(box, 0, 3, N_("_Duration:"), duration, duration);

    camera = gtk_combo_box_new_text();
    gtk_widget_set_name(camera, "export-camera");
    // The entries must follow the order of ExportCamera, because the list index is used directly
    // as the enum value, here and in read().
    gtk_combo_box_append_text(GTK_COMBO_BOX(camera), translate(N_("The preview's view")));
    gtk_combo_box_append_text(GTK_COMBO_BOX(camera), translate(N_("The start view")));
    gtk_combo_box_append_text(GTK_COMBO_BOX(camera), translate(N_("Fit the whole motion")));
    // An index outside the list would leave nothing selected, so it falls back to the first entry.
    gtk_combo_box_set_active(GTK_COMBO_BOX(camera),
                             options.camera >= 0 && options.camera < kExportCameraCount ? options.camera : 0);
    addRow(box, 2, 0, N_("_Camera:"), camera, camera);

    environment = checkButton("export-environment", N_("Draw the _environment box"), options.environment);
    gtk_table_attach(GTK_TABLE(box), environment, 2, 4, 1, 2, GTK_FILL, GTK_FILL, 0, 0);
    transparent = checkButton("export-transparent", N_("_Transparent background"), options.transparent);
    gtk_table_attach(GTK_TABLE(box), transparent, 2, 4, 2, 3, GTK_FILL, GTK_FILL, 0, 0);
    // GTK 2 creates widgets hidden, so the table and its children need showing.
    gtk_widget_show_all(box);
}

ExportOptions ExportOptionsBox::read() const {
    ExportOptions options;
    options.width = spinValue(width);
    options.height = spinValue(height);
    options.rate = spinValue(rate);
    options.camera = gtk_combo_box_get_active(GTK_COMBO_BOX(camera));
    // The combo box reports -1 when no entry is active.
    if (options.camera < 0) options.camera = kExportCameraPreview;
    options.environment = checked(environment);
    options.loops = spinValue(loops);
    // Hundredths, as shown: the spin button's double may carry more.
    options.duration = std::round(gtk_spin_button_get_value(GTK_SPIN_BUTTON(duration)) * 100.0) / 100.0;
    options.transparent = checked(transparent);
    return options;
}

void ExportOptionsBox::showFormat(const char* extension) {
    // Rate and duration are not touched here, so they stay editable for every format. Switching
    // from GIF to BVH and back brings the loops field back with its old number, as only the
    // sensitivity changes.
    const bool pictures = exportTakesPictureOptions(extension);
    gtk_widget_set_sensitive(width, pictures);
    gtk_widget_set_sensitive(height, pictures);
    gtk_widget_set_sensitive(camera, pictures);
    gtk_widget_set_sensitive(environment, exportTakesEnvironment(extension));
    gtk_widget_set_sensitive(loops, exportTakesLoops(extension));
    gtk_widget_set_sensitive(transparent, exportTakesTransparency(extension));
}
