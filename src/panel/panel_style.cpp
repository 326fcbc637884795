// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_style.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFixedAreaName = "fixed1";
constexpr const char* kPlacementRowName = "placementrow";

// Parsed once per process: every parse adds its styles to GTK's for good.
void addFixedAreaStyle() {
    static bool added = false;
    if (added) return;
    added = true;
    // Highest priority, so that no theme's font size undoes the fit.
    const std::string rc = std::string("style \"zorvalit-fixed-area\" { font_name = \"") + kFixedAreaFontSize +
                           "\" }\nwidget \"*." + kFixedAreaName + ".*\" style : highest \"zorvalit-fixed-area\"\n" +
                           "widget \"*." + kPlacementRowName + ".*\" style : highest \"zorvalit-fixed-area\"\n";
    gtk_rc_parse_string(rc.c_str());
}

// The widest of the words of `text` at the label's font, scaled by `scale`.
int widestWord(GtkWidget* label, const char* text, double scale) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_scale_new(scale));
    int widest = 0;
    gchar** words = g_strsplit(text, " ", -1);
    for (gchar** word = words; *word != nullptr; ++word) {
        PangoLayout* layout = gtk_widget_create_pango_layout(label, *word);
        pango_layout_set_attributes(layout, attributes);
        int width = 0;
        pango_layout_get_pixel_size(layout, &width, nullptr);
        widest = std::max(widest, width);
        g_object_unref(layout);
    }
    g_strfreev(words);
    pango_attr_list_unref(attributes);
    return widest;
}

// Below this the count would be too small to read; it is clipped instead.
constexpr double kSmallestCountScale = 0.6;
constexpr double kCountScaleStep = 0.95;

// Each word on a line of its own must fit the label's width: the font is
// scaled down in small steps until the widest does.
void shrinkCountToFit(GtkWidget* label) {
    int width = 0;
    gtk_widget_get_size_request(label, &width, nullptr);
    const char* text = gtk_label_get_text(GTK_LABEL(label));
    double scale = 1.0;
    while (scale * kCountScaleStep >= kSmallestCountScale && widestWord(label, text, scale) > width) {
        scale *= kCountScaleStep;
    }
    PangoAttrList* attributes = nullptr;
    if (scale < 1.0) {
        attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_scale_new(scale));
    }
    gtk_label_set_attributes(GTK_LABEL(label), attributes);
    if (attributes != nullptr) pango_attr_list_unref(attributes);
}

void onCountTextChanged(GtkWidget* label, GParamSpec*, gpointer) { shrinkCountToFit(label); }

void onCountStyleSet(GtkWidget* label, GtkStyle*, gpointer) { shrinkCountToFit(label); }

}  // namespace

void useFixedAreaFont(GtkWidget* fixed) {
    addFixedAreaStyle();
    gtk_widget_set_name(fixed, kFixedAreaName);
}

void usePlacementRowFont(GtkWidget* row) {
    addFixedAreaStyle();
    gtk_widget_set_name(row, kPlacementRowName);
}

void keepMessageLineVisible(GtkWidget* label) {
    gtk_misc_set_alignment(GTK_MISC(label), 0.5f, 1.0f);
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
}

void fitFrameCount(GtkWidget* label) {
    // Two lines fill the allocation; one sits level with the spin's text.
    gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.85f);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    g_signal_connect(label, "notify::label", G_CALLBACK(onCountTextChanged), nullptr);
    g_signal_connect(label, "style-set", G_CALLBACK(onCountStyleSet), nullptr);
}
