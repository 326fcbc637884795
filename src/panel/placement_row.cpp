// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/placement_row.h"

#include "editing/editing_session.h"
#include "panel/limb_handlers.h"
#include "panel/panel_access.h"
#include "panel/panel_style.h"
#include "panel/panel_units.h"
#include "panel/panel_widgets.h"
#include "panel/placement_row_layout.h"
#include "panel/placement_handlers.h"
#include "panel/translate.h"

#include <glib/gi18n.h>

namespace {

using SpinHandler = void (*)(GtkSpinButton*, gpointer);

// Thousandths of a unit either way; tenths of a degree as the angles have.
constexpr double kPositionRange = 1000000.0;
// One full turn either way. Both ends are the same direction, so wrapping from one to the other
// does not turn the figure.
constexpr double kFacingRange = 3600.0;
constexpr int kSpinWidth = 104;
constexpr int kNameWidth = 200;
constexpr int kSpacing = 8;

// What newSpinColumn needs to build one spin. The name is the key it is attached under, and the
// range is used for both signs.
struct PlacementSpin {
    const char* name;
    const char* caption;
    double range;
    SpinHandler valueChanged;
    GCallback realize;
};

// The order here is the order of the columns from left to right. N_ only marks a caption for
// translation; translate looks it up when the column is built.
const PlacementSpin kSpins[] = {
    {"spinpositionx", N_("POSITION X"), kPositionRange, onSpinPositionXValueChanged, G_CALLBACK(onSpinPositionXRealize)},
    {"spinpositiony", N_("POSITION Y"), kPositionRange, onSpinPositionYValueChanged, G_CALLBACK(onSpinPositionYRealize)},
    {"spinpositionz", N_("POSITION Z"), kPositionRange, onSpinPositionZValueChanged, G_CALLBACK(onSpinPositionZRealize)},
    {"spinfacing", N_("FACING"), kFacingRange, onSpinFacingValueChanged, G_CALLBACK(onSpinFacingRealize)},
};

void releaseWidget(gpointer widget) { gtk_widget_unref(static_cast<GtkWidget*>(widget)); }

// The window holds a reference of its own to the widget, which releaseWidget drops when the window
// goes or the name is attached again.
void attach(GtkWidget* window, const char* name, GtkWidget* widget) {
    g_object_set_data_full(G_OBJECT(window), name, gtk_widget_ref(widget), releaseWidget);
}

// A caption above its spin, which edits one value of the placement and ends
// its run of changes as the limb spins do.
GtkWidget* newSpinColumn(GtkWidget* window, const PlacementSpin& s) {
    GtkWidget* column = gtk_vbox_new(FALSE, 0);
    GtkWidget* caption = gtk_label_new(translate(s.caption));
    // The last argument, the page size, stays 0: GTK takes it off the upper end, so a larger one
    // would put the top of the range out of reach.
    GtkObject* adjustment = gtk_adjustment_new(0.0, -s.range, s.range, 5.0, 10.0, 0.0);
    GtkWidget* spin = gtk_spin_button_new(GTK_ADJUSTMENT(adjustment), 1.0, 0);
    gtk_widget_set_size_request(spin, kSpinWidth, -1);
    gtk_box_pack_start(GTK_BOX(column), caption, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), spin, FALSE, FALSE, 0);
    g_signal_connect(spin, "realize", s.realize, nullptr);
    // The user data must stay null: blockHandler matches both the function and null data, so with
    // other data the refresh would run this handler.
    g_signal_connect(spin, "value_changed", G_CALLBACK(s.valueChanged), nullptr);
    // The spin shows no decimals, so 1.2345 units, held as 1234.5, appears as a whole number. This
    // handler keeps untouched text from replacing the value behind it.
    g_signal_connect(spin, "input", G_CALLBACK(onSpinLimbInput), nullptr);
    g_signal_connect(spin, "focus-in-event", G_CALLBACK(onSpinEditEnded), nullptr);
    g_signal_connect(spin, "button-release-event", G_CALLBACK(onSpinEditEnded), nullptr);
    attach(window, s.name, spin);
    gtk_widget_show_all(column);
    return column;
}

// Without the block, every refresh would pass through setSelectedPlacementValue and edit the
// placement it is only meant to show.
void showSpinValue(GtkWidget* spin, SpinHandler handler, double value) {
    if (spin == nullptr) return;
    blockHandler(spin, G_CALLBACK(handler));
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(spin), value);
    unblockHandler(spin, G_CALLBACK(handler));
}

}  // namespace

GtkWidget* createPlacementRow(GtkWidget* window) {
    GtkWidget* row = gtk_hbox_new(FALSE, kSpacing);
    usePlacementRowFont(row);
    gtk_container_set_border_width(GTK_CONTAINER(row), 4);
    gtk_widget_set_size_request(row, -1, kPlacementRowHeight);
    // The figure's own name, as the user gave it: not translated.
    GtkWidget* name = gtk_label_new("");
    gtk_misc_set_alignment(GTK_MISC(name), 0.0f, 0.5f);
    gtk_label_set_ellipsize(GTK_LABEL(name), PANGO_ELLIPSIZE_END);
    gtk_widget_set_size_request(name, kNameWidth, -1);
    gtk_widget_show(name);
    gtk_box_pack_start(GTK_BOX(row), name, FALSE, FALSE, 0);
    attach(window, "labelfigurename", name);
    // Stored here and not on realize as the spins are, so a refresh can set the name as soon as
    // the row is built.
    panelWidgets.labelfigurename = name;
    for (const PlacementSpin& s : kSpins) gtk_box_pack_start(GTK_BOX(row), newSpinColumn(window, s), FALSE, FALSE, 0);
    attach(window, "placementrow", row);
    // The name and the columns have been shown one by one, so only the row itself is left.
    gtk_widget_show(row);
    return row;
}

void refreshPlacementRow() {
    const EditorState* state = editableState();
    if (state == nullptr) return;
    // A placement belongs to a figure and a frame together, so a change of either brings other
    // values into the spins.
    const Placement& placement = state->scene->placementAt(state->selectedFigure, state->currentFrame);
    const PanelWidgets& w = panelWidgets;
    if (w.labelfigurename != nullptr) {
        gtk_label_set_text(GTK_LABEL(w.labelfigurename), state->scene->name(state->selectedFigure).c_str());
    }
    showSpinValue(w.spinpositionx, onSpinPositionXValueChanged, placement.x * kThousandthsPerUnit);
    showSpinValue(w.spinpositiony, onSpinPositionYValueChanged, placement.y * kThousandthsPerUnit);
    showSpinValue(w.spinpositionz, onSpinPositionZValueChanged, placement.z * kThousandthsPerUnit);
    showSpinValue(w.spinfacing, onSpinFacingValueChanged, placement.facing * kTenthsPerRadian);
}
