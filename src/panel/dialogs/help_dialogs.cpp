// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/dialogs/help_dialogs.h"

#include "panel/menus/menu_commands.h"
#include "panel/menus/preview_commands.h"
#include "panel/translate.h"

#include <gdk/gdkkeysyms.h>
#include <glib/gi18n.h>

#include <string>

namespace {

// A menu caption as a plain description: no mnemonic, no ellipsis.
std::string plainCaption(const char* caption) {
    // Every underscore goes, a doubled one included, so "_Save As…" comes out as "Save As".
    std::string plain;
    for (const char* c = caption; *c != '\0'; ++c) {
        if (*c != '_') plain += *c;
    }
    // The single character "…", several bytes long in UTF-8, so the comparison and the cut go by
    // its size() and not by 1. Three separate dots at the end would stay.
    const std::string ellipsis = "…";
    if (plain.size() >= ellipsis.size() && plain.compare(plain.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0) {
        plain.erase(plain.size() - ellipsis.size());
    }
    return plain;
}

// GTK's own name of the key, in the user's language ("Ctrl+Shift+S").
std::string keyName(guint key, GdkModifierType modifiers) {
    // The label is newly allocated for the caller, so it is copied into the string before it is
    // freed. With no modifiers it is the key's name alone.
    gchar* label = gtk_accelerator_get_label(key, modifiers);
    std::string name = label;
    g_free(label);
    return name;
}

// Fills a two-column table from the top down. `rows` is the next free row: each add attaches its
// labels there and then moves it on, so the order of the calls is the order on screen.
struct ShortcutList {
    GtkWidget* table;
    guint rows = 0;

    void addHeading(const char* text) {
        GtkWidget* label = gtk_label_new(nullptr);
        // The text is escaped while it is put between the tags, so an "&" or "<" in a translation
        // is shown as it is and doesn't break the markup.
        gchar* markup = g_markup_printf_escaped("<b>%s</b>", text);
        gtk_label_set_markup(GTK_LABEL(label), markup);
        g_free(markup);
        gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.5f);
        // A heading spans both columns. The padding of 6 sets it off from the rows around it; the
        // first heading, at row 0, needs none.
        gtk_table_attach(GTK_TABLE(table), label, 0, 2, rows, rows + 1, GTK_FILL, GTK_FILL, 0, rows == 0 ? 0 : 6);
        ++rows;
    }

    // Both labels take plain text, so neither a key's name nor a meaning needs escaping here,
    // unlike a heading's text.
    void addRow(const std::string& keys, const std::string& meaning) {
        GtkWidget* key = gtk_label_new(keys.c_str());
        GtkWidget* text = gtk_label_new(meaning.c_str());
        gtk_misc_set_alignment(GTK_MISC(key), 0.0f, 0.5f);
        gtk_misc_set_alignment(GTK_MISC(text), 0.0f, 0.5f);
        gtk_table_attach(GTK_TABLE(table), key, 0, 1, rows, rows + 1, GTK_FILL, GTK_FILL, 12, 0);
        gtk_table_attach(GTK_TABLE(table), text, 1, 2, rows, rows + 1, GTK_FILL, GTK_FILL, 12, 0);
        ++rows;
    }
};

// Left and Right with `modifiers`, as "Shift+Left Shift+Right".
std::string bothArrows(GdkModifierType modifiers) {
    return keyName(GDK_Left, modifiers) + " " + keyName(GDK_Right, modifiers);
}

// Keys get their names from GTK through keyName; mouse gestures have no such name, so their left
// column is a translated text of its own.
void addStripKeys(ShortcutList& list) {
    const GdkModifierType shift = GDK_SHIFT_MASK;
    list.addHeading(translate(N_("In the frame strip")));
    list.addRow(bothArrows(GdkModifierType(0)), translate(N_("Go to the frame before or after")));
    list.addRow(bothArrows(shift), translate(N_("Select the frames on the way too")));
    // Two flags joined with | are an int in C++, so the result is cast back to the enum that
    // keyName takes.
    list.addRow(bothArrows(GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)),
                translate(N_("Move the selected frames")));
    list.addRow(keyName(GDK_a, GDK_CONTROL_MASK), translate(N_("Select every frame")));
    list.addRow(keyName(GDK_Delete, GdkModifierType(0)), translate(N_("Delete the selected frames")));
    list.addRow(translate(N_("Shift+click")), translate(N_("Select the frames from the last one clicked")));
    list.addRow(translate(N_("Ctrl+click")), translate(N_("Add a frame to the selection or drop it")));
    list.addRow(translate(N_("Double-click an interval")), translate(N_("Type the frame's interval in place")));
}

// Menu and preview keys are read from their tables, so an entry added there shows up here by
// itself. The arrows, Escape, the mouse gestures and the strip's keys are written out by hand and
// must be kept in step with their handlers.
void fillShortcuts(ShortcutList& list) {
    list.addHeading(translate(N_("In both windows")));
    for (std::size_t i = 0; i < kShortcutCount; ++i) {
        const Shortcut& s = kShortcuts[i];
        list.addRow(keyName(s.key, s.modifiers), plainCaption(commandCaption(s.command)));
    }
    list.addHeading(translate(N_("In the preview window")));
    for (std::size_t i = 0; i < kPreviewKeyCount; ++i) {
        list.addRow(keyName(kPreviewKeys[i].key, kPreviewKeys[i].modifiers), translate(kPreviewKeys[i].description));
    }
    // The four arrows share one meaning, so they are joined into one row.
    const std::string arrows = keyName(GDK_Left, GdkModifierType(0)) + " " + keyName(GDK_Right, GdkModifierType(0)) +
                               " " + keyName(GDK_Up, GdkModifierType(0)) + " " + keyName(GDK_Down, GdkModifierType(0));
    list.addRow(arrows, translate(N_("Turn the camera (hold)")));
    // Escape borrows the caption of the Quit command, so the two read alike in every language.
    list.addRow(keyName(GDK_Escape, GdkModifierType(0)), plainCaption(commandCaption(MenuCommand::Quit)));
    list.addRow(translate(N_("Ctrl+drag a hand or foot")),
                translate(N_("Reach: the arm or leg bends to bring it to the pointer")));
    list.addRow(translate(N_("Drag the root's ring")),
                translate(N_("Move the figure over the ground (Shift: up and down, Ctrl: turn it)")));
    addStripKeys(list);
}

}  // namespace

// Returns at once, without a main loop of its own. The pointer is good only until the dialog is
// answered or its parent destroyed, since either destroys it.
GtkWidget* showKeyboardShortcuts(GtkWindow* parent) {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(translate(N_("Keyboard Shortcuts")), parent,
                                                    GTK_DIALOG_DESTROY_WITH_PARENT, GTK_STOCK_CLOSE,
                                                    GTK_RESPONSE_CLOSE, nullptr);
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    // One row is enough to start with: GtkTable grows when a child is attached beyond its last
    // row. `list` itself may go at the end of the function, as the dialog holds the table once it
    // is packed.
    ShortcutList list{gtk_table_new(1, 2, FALSE)};
    fillShortcuts(list);
    gtk_container_set_border_width(GTK_CONTAINER(list.table), 12);
    gtk_table_set_row_spacings(GTK_TABLE(list.table), 2);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), list.table, TRUE, TRUE, 0);
    // The handler gets the dialog as its first argument, which is all gtk_widget_destroy needs.
    // Closing the window also emits "response", so it ends here as well as the button does.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show_all(dialog);
    return dialog;
}

GtkWidget* showAbout(GtkWindow* parent) {
    GtkWidget* dialog = gtk_about_dialog_new();
    GtkAboutDialog* about = GTK_ABOUT_DIALOG(dialog);
    gtk_about_dialog_set_program_name(about, "Zorvalit");
    gtk_about_dialog_set_version(about, ZORVALIT_VERSION);
    gtk_about_dialog_set_comments(about, translate(N_("Poses and animates a stick figure frame by frame.")));
    gtk_about_dialog_set_copyright(about, "Copyright © 2026 The Zorvalit developers");
    // The whole notice is one translatable string, with the paragraphs parted by blank lines. Each
    // paragraph is a single long line, hence the wrapping turned on below.
    gtk_about_dialog_set_license(
        about, translate(N_("GPL-3.0-or-later\n\n"
                            "Zorvalit is free software: you can redistribute it and/or modify it under the terms "
                            "of the GNU General Public License as published by the Free Software Foundation, "
                            "either version 3 of the License, or (at your option) any later version.\n\n"
                            "Zorvalit is distributed in the hope that it will be useful, but WITHOUT ANY "
                            "WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A "
                            "PARTICULAR PURPOSE. See the GNU General Public License for more details.")));
    gtk_about_dialog_set_wrap_license(about, TRUE);
    // Without a parent the dialog stands alone; the call is skipped because there is no window to
    // place it over.
    if (parent != nullptr) gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
    return dialog;
}
