// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/panel_style.h"

#include <string>

namespace {

constexpr const char* kFixedAreaName = "fixed1";

// Parsed once per process: every parse adds its styles to GTK's for good.
void addFixedAreaStyle() {
    static bool added = false;
    if (added) return;
    added = true;
    // Highest priority, so that no theme's font size undoes the fit.
    const std::string rc = std::string("style \"zorvalit-fixed-area\" { font_name = \"") + kFixedAreaFontSize +
                           "\" }\nwidget \"*." + kFixedAreaName + ".*\" style : highest \"zorvalit-fixed-area\"\n";
    gtk_rc_parse_string(rc.c_str());
}

}  // namespace

void useFixedAreaFont(GtkWidget* fixed) {
    addFixedAreaStyle();
    gtk_widget_set_name(fixed, kFixedAreaName);
}

void keepMessageLineVisible(GtkWidget* label) {
    gtk_misc_set_alignment(GTK_MISC(label), 0.5f, 1.0f);
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
}

void fitFrameCount(GtkWidget* label) {
    // Two lines fill the allocation; one sits level with the spin's text.
    gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.85f);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
}
