// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/control_panel.h"
#include "panel/file_handlers.h"
#include "panel/frame_handlers.h"
#include "panel/limb_handlers.h"
#include "panel/panel_refresh.h"
#include "panel/preview_toggle.h"
#include "panel/realize_handlers.h"
#include "panel/setting_handlers.h"

#include "editing/session_changes.h"
#include "panel/document_title.h"
#include "panel/menus/menu_bar.h"
#include "panel/panel_style.h"
#include "panel/panel_widgets.h"
#include "panel/placement_row.h"
#include "panel/strip/frame_strip.h"

#include <glib/gi18n.h>

#include <cstddef>

namespace {

// Builds the editor's main window from two tables, one of widgets and one of signal handlers.
// createControlPanel makes a widget for each row and places it in a fixed area, and only then
// connects the handlers by widget name. The named widgets are next attached to the window as
// object data, the menu bar is added, and the session listeners are registered last. The widget
// table and the array of built widgets run in parallel, which is how findBuilt turns a name into a
// widget.
constexpr const char* kTextDomain = "quorvantel";

constexpr int kFixedWidth = 800;
constexpr int kFixedHeight = 270;

// Names the text domain itself, so the lookup does not depend on the process's current default
// domain. Without a translation dgettext returns the text unchanged. The tables mark their strings
// with N_, which only tags them for extraction, so each has to pass through here before it is
// shown.
const char* translate(const char* text) { return dgettext(kTextDomain, text); }

enum class Kind { Spin, Separator, Label, ProgressBar, Combo, Check, Button, Toggle, Entry, Scale };

// The fields stand in the order of gtk_adjustment_new's parameters, and the constants below fill
// them by position.
struct Adjustment {
    double value, lower, upper, step, page, pageSize;
};

// A spin has no page: a non-zero page size would also keep its value below
// upper - page size, and GTK warns about it.
constexpr Adjustment kLengthAdjustment{0, 0, 10000, 5, 10, 0};
constexpr Adjustment kAngleAdjustment{0, -3600, 3600, 5, 10, 0};
// The lower bound -1 lets the user step below frame 0 to reach the last one.
constexpr Adjustment kFrameAdjustment{0, -1, 1073741824, 1, 10, 0};
constexpr Adjustment kOnionAdjustment{100, 0, 100, 1, 10, 0};
constexpr Adjustment kIntervalAdjustment{0, 0, 10000, 1, 10, 0};
constexpr Adjustment kFrequencyAdjustment{0, 1, 4096, 1, 10, 0};
constexpr Adjustment kSensitivityAdjustment{1, 1, 10, 1, 0, 0};

// Item i selects limb i + 1; ORIGIN is not offered.
constexpr const char* kLimbItems[] = {
    N_("TORSO"),    N_("WAIST"),    N_("NECK"),     N_("ARMUPR"),   N_("ARMUPL"),
    N_("LEGUPR"),   N_("LEGUPL"),   N_("ARMDOWNR"), N_("ARMDOWNL"), N_("LEGDOWNR"),
    N_("LEGDOWNL"), N_("FEETR"),    N_("FEETL"),
};
// The position in the list is the index the combo box reports, so LINEAR is 0 and SINUS is 1; a
// new item in front would shift both.
constexpr const char* kEasingItems[] = {N_("LINEAR"), N_("SINUS")};

// One widget of the fixed area, with x and y counted from that area's top left corner. Spin and
// Scale rows must have an adjustment and Label rows a caption, if only an empty one, because
// newWidget dereferences them unchecked. Check, Button and Toggle rows need a caption as well.
// Only Combo rows use the items.
struct Row {
    const char* name;   // null: not attached to the window
    Kind kind;
    const char* caption;
    int x, y, width, height;
    const Adjustment* adjustment = nullptr;
    const char* const* items = nullptr;
    std::size_t itemCount = 0;
};

// In the order the widgets are created and put into "fixed1".
const Row kRows[] = {
    {"spinlength", Kind::Spin, nullptr, 680, 104, 104, 24, &kLengthAdjustment},
    {"spinyz", Kind::Spin, nullptr, 680, 40, 104, 24, &kAngleAdjustment},
    {"spinxy", Kind::Spin, nullptr, 680, 8, 104, 24, &kAngleAdjustment},
    {"spinzx", Kind::Spin, nullptr, 680, 72, 104, 24, &kAngleAdjustment},
    {"spinframenumber", Kind::Spin, nullptr, 272, 240, 104, 24, &kFrameAdjustment},
    {"spinonion", Kind::Spin, nullptr, 728, 200, 64, 32, &kOnionAdjustment},
    {"spininterval", Kind::Spin, nullptr, 264, 40, 92, 24, &kIntervalAdjustment},
    {"vseparator2", Kind::Separator, nullptr, 208, 0, 40, 280},
    {"label8", Kind::Label, N_("INTERVAL"), 256, 0, 120, 32},
    {"label6", Kind::Label, N_("FRAME NUMBER"), 256, 216, 120, 24},
    {"label2", Kind::Label, N_("YZ ANGLE"), 608, 40, 64, 24},
    {"label3", Kind::Label, N_("ZX ANGLE"), 608, 72, 72, 16},
    {"label1", Kind::Label, N_("XY ANGLE"), 608, 8, 72, 16},
    {"label4", Kind::Label, N_("LIMB LENGTH"), 584, 104, 96, 16},
    {"label5", Kind::Label, N_("LIMB SELECTION"), 440, 8, 128, 24},
    {"vseparator1", Kind::Separator, nullptr, 400, 0, 40, 280},
    {"progressbar1", Kind::ProgressBar, nullptr, 0, 248, 224, 20},
    {"combolimbs", Kind::Combo, nullptr, 432, 32, 144, 24, nullptr, kLimbItems, G_N_ELEMENTS(kLimbItems)},
    {"checkalter", Kind::Check, N_("Alter Children limbs"), 648, 144, 144, 24},
    {"checkenviroment", Kind::Check, N_("Display Enviroment"), 648, 168, 168, 32},
    {"buttonexit", Kind::Button, N_("EXIT"), 744, 248, 56, 24},
    {"buttoncopy", Kind::Button, N_("Copy"), 240, 80, 64, 32},
    {"buttonpaste", Kind::Button, N_("Paste"), 320, 80, 64, 32},
    {"buttondelete", Kind::Button, N_("Delete"), 280, 128, 64, 32},
    {"buttonnew", Kind::Button, N_("New Frame"), 240, 168, 144, 48},
    {"buttonload", Kind::Button, N_("Load"), 8, 16, 64, 32},
    {"buttonsave", Kind::Button, N_("Save"), 80, 16, 64, 32},
    {"togglepreview", Kind::Toggle, N_("PREVIEW"), 0, 200, 112, 48},
    {"label7", Kind::Label, N_("ONION OPACITY"), 580, 200, 160, 40},
    {"entryfile", Kind::Entry, nullptr, 0, 80, 224, 24},
    {"label9", Kind::Label, N_("Debug Messages"), 56, 120, 104, 32},
    {nullptr, Kind::Label, N_("Filename"), 56, 50, 104, 32},
    {"scalecs", Kind::Scale, nullptr, 432, 104, 120, 32, &kSensitivityAdjustment},
    {"label10", Kind::Label, N_("Controls Sensitivity"), 416, 72, 136, 40},
    // It shows messages translated where they are made; it starts empty.
    {"labeldebug", Kind::Label, "", 0, 96, 224, 24},
    {"label12", Kind::Label, N_("INTERPOLATION TYPE"), 420, 154, 148, 24},
    {"label11", Kind::Label, N_("FREQUENCY"), 470, 212, 80, 16},
    {"combotoin", Kind::Combo, nullptr, 432, 178, 144, 24, nullptr, kEasingItems, G_N_ELEMENTS(kEasingItems)},
    {"spinfreq", Kind::Spin, nullptr, 440, 236, 144, 24, &kFrequencyAdjustment},
    // Beside FRAME NUMBER and its spin, left of the separator's line; the
    // refresh writes it.
    {"labelframecount", Kind::Label, "", 376, 216, 42, 48},
};
// Also the length of the array of built widgets, so entry i there belongs to kRows[i].
constexpr std::size_t kRowCount = G_N_ELEMENTS(kRows);

// Joins one handler to one signal of a widget, which is named as in kRows. G_CALLBACK casts the
// handler's type away, so the compiler does not check its parameters or its result against what
// the signal passes and expects.
struct Connection {
    const char* widget;
    const char* signal;
    GCallback handler;
};

// GLib treats '_' and '-' in signal names alike, so "value_changed" and "focus-in-event" are both
// valid spellings. Handlers of the same signal on one widget run in the order they are connected,
// which is the order of this table.
const Connection kConnections[] = {
    {"spinxy", "realize", G_CALLBACK(onSpinXyRealize)},
    {"spinxy", "value_changed", G_CALLBACK(onSpinXyValueChanged)},
    {"spinxy", "changed", G_CALLBACK(onSpinTextChanged)},
    {"spinxy", "input", G_CALLBACK(onSpinLimbInput)},
    {"spinyz", "realize", G_CALLBACK(onSpinYzRealize)},
    {"spinyz", "value_changed", G_CALLBACK(onSpinYzValueChanged)},
    {"spinyz", "changed", G_CALLBACK(onSpinTextChanged)},
    {"spinyz", "input", G_CALLBACK(onSpinLimbInput)},
    {"spinzx", "realize", G_CALLBACK(onSpinZxRealize)},
    {"spinzx", "value_changed", G_CALLBACK(onSpinZxValueChanged)},
    {"spinzx", "changed", G_CALLBACK(onSpinTextChanged)},
    {"spinzx", "input", G_CALLBACK(onSpinLimbInput)},
    {"spinlength", "realize", G_CALLBACK(onSpinLengthRealize)},
    {"spinlength", "value_changed", G_CALLBACK(onSpinLengthValueChanged)},
    {"spinlength", "changed", G_CALLBACK(onSpinTextChanged)},
    {"spinlength", "input", G_CALLBACK(onSpinLimbInput)},
    {"spinframenumber", "realize", G_CALLBACK(onSpinFrameNumberRealize)},
    {"spinframenumber", "value_changed", G_CALLBACK(onSpinFrameNumberValueChanged)},
    {"spinframenumber", "changed", G_CALLBACK(onSpinTextChanged)},
    {"spinonion", "realize", G_CALLBACK(onSpinOnionRealize)},
    {"spinonion", "value_changed", G_CALLBACK(onSpinOnionValueChanged)},
    {"spinonion", "changed", G_CALLBACK(onSpinTextChanged)},
    {"spininterval", "realize", G_CALLBACK(onSpinIntervalRealize)},
    {"spininterval", "value_changed", G_CALLBACK(onSpinIntervalValueChanged)},
    {"spininterval", "changed", G_CALLBACK(onSpinTextChanged)},
    {"spinfreq", "realize", G_CALLBACK(onSpinFreqRealize)},
    {"spinfreq", "value_changed", G_CALLBACK(onSpinFreqValueChanged)},
    {"scalecs", "value_changed", G_CALLBACK(onScaleCsValueChanged)},
    {"combolimbs", "realize", G_CALLBACK(onComboLimbsRealize)},
    {"combolimbs", "changed", G_CALLBACK(onComboLimbsChanged)},
    {"combotoin", "realize", G_CALLBACK(onComboToinRealize)},
    {"combotoin", "changed", G_CALLBACK(onComboToinChanged)},
    {"checkalter", "realize", G_CALLBACK(onCheckAlterRealize)},
    {"checkalter", "toggled", G_CALLBACK(onCheckAlterToggled)},
    {"checkenviroment", "realize", G_CALLBACK(onCheckEnviromentRealize)},
    {"checkenviroment", "toggled", G_CALLBACK(onCheckEnviromentToggled)},
    {"entryfile", "realize", G_CALLBACK(onEntryFileRealize)},
    {"progressbar1", "realize", G_CALLBACK(onProgressBar1Realize)},
    {"togglepreview", "toggled", G_CALLBACK(onTogglePreviewToggled)},
    {"buttonexit", "clicked", G_CALLBACK(onButtonExitClicked)},
    {"buttoncopy", "clicked", G_CALLBACK(onButtonCopyClicked)},
    {"buttonpaste", "clicked", G_CALLBACK(onButtonPasteClicked)},
    {"buttondelete", "clicked", G_CALLBACK(onButtonDeleteClicked)},
    {"buttonnew", "clicked", G_CALLBACK(onButtonNewClicked)},
    {"buttonload", "clicked", G_CALLBACK(onButtonLoadClicked)},
    {"buttonsave", "clicked", G_CALLBACK(onButtonSaveClicked)},
    // A run of changes in one of the spins that edit the document ends when
    // the spin is entered again or its button released.
    {"spinxy", "focus-in-event", G_CALLBACK(onSpinEditEnded)},
    {"spinxy", "button-release-event", G_CALLBACK(onSpinEditEnded)},
    {"spinyz", "focus-in-event", G_CALLBACK(onSpinEditEnded)},
    {"spinyz", "button-release-event", G_CALLBACK(onSpinEditEnded)},
    {"spinzx", "focus-in-event", G_CALLBACK(onSpinEditEnded)},
    {"spinzx", "button-release-event", G_CALLBACK(onSpinEditEnded)},
    {"spinlength", "focus-in-event", G_CALLBACK(onSpinEditEnded)},
    {"spinlength", "button-release-event", G_CALLBACK(onSpinEditEnded)},
    {"spininterval", "focus-in-event", G_CALLBACK(onSpinEditEnded)},
    {"spininterval", "button-release-event", G_CALLBACK(onSpinEditEnded)},
    {"spinfreq", "focus-in-event", G_CALLBACK(onSpinEditEnded)},
    {"spinfreq", "button-release-event", G_CALLBACK(onSpinEditEnded)},
};

// Makes a new GTK object on each call. The three angle spins share the constant kAngleAdjustment
// but must not share the object, or turning one would move the other two. The widget that receives
// the adjustment takes over its floating reference.
GtkObject* newAdjustment(const Adjustment& a) {
    return gtk_adjustment_new(a.value, a.lower, a.upper, a.step, a.page, a.pageSize);
}

// Creates the bare widget for a row, without its position, size or list items. Each Kind returns
// from its own case, so a new Kind needs a case here or the row ends in the nullptr below.
GtkWidget* newWidget(const Row& row) {
    switch (row.kind) {
    case Kind::Spin:
        // The climb rate is 1.0 and there are no decimal places, so the spins show whole numbers.
        return gtk_spin_button_new(GTK_ADJUSTMENT(newAdjustment(*row.adjustment)), 1.0, 0);
    case Kind::Scale:
        return gtk_hscale_new(GTK_ADJUSTMENT(newAdjustment(*row.adjustment)));
    case Kind::Separator:
        return gtk_vseparator_new();
    case Kind::Label:
        // An empty caption must not reach gettext, which answers the empty string with the
        // catalogue's header instead of an empty text.
        return gtk_label_new(*row.caption != '\0' ? translate(row.caption) : "");
    case Kind::ProgressBar:
        return gtk_progress_bar_new();
    case Kind::Combo:
        return gtk_combo_box_entry_new_text();
    case Kind::Check:
        // In a caption with a mnemonic, an underscore marks the next character as the shortcut
        // key. A translation can therefore choose its own key, and a literal underscore has to be
        // doubled.
        return gtk_check_button_new_with_mnemonic(translate(row.caption));
    case Kind::Button:
        return gtk_button_new_with_mnemonic(translate(row.caption));
    case Kind::Toggle:
        return gtk_toggle_button_new_with_mnemonic(translate(row.caption));
    case Kind::Entry:
        return gtk_entry_new();
    }
    return nullptr;
}

// Sets what the constructors do not take. It changes the state of some widgets, so it has to run
// while no handler is connected to them.
void applyFurtherSettings(const Row& row, GtkWidget* widget) {
    switch (row.kind) {
    case Kind::ProgressBar:
        // Each pulse moves the block by a hundredth of the bar's length.
        gtk_progress_bar_set_pulse_step(GTK_PROGRESS_BAR(widget), 0.01);
        break;
    case Kind::Combo:
        for (std::size_t i = 0; i < row.itemCount; ++i) {
            // Items are appended in table order, so the index is the same in every language.
            // WAIST, for example, is always item 1 and so stands for limb 2.
            gtk_combo_box_append_text(GTK_COMBO_BOX(widget), translate(row.items[i]));
        }
        break;
    case Kind::Check:
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget), TRUE);
        break;
    default:
        break;
    }
}

// Returns the widget built for the row of that name, or null when no row has it. Taking the array
// by reference with its length lets the compiler reject one of another size. Rows without a name
// are passed over and cannot be found.
GtkWidget* findBuilt(GtkWidget* const (&built)[kRowCount], const char* name) {
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (kRows[i].name != nullptr && g_strcmp0(kRows[i].name, name) == 0) return built[i];
    }
    return nullptr;
}

// Has the signature GLib expects of a destroy function, and gives back the reference taken when a
// widget was attached to the window.
void releaseWidget(gpointer widget) { gtk_widget_unref(static_cast<GtkWidget*>(widget)); }

}  // namespace

// Returns the finished window without calling show on it, which is left to the caller, while the
// column, the fixed area and the table's widgets are shown here. The order of the steps matters:
// build, connect, attach by name, then register the listeners. The two labels go into the shared
// panelWidgets, so building a second panel would replace those of the first.
GtkWidget* createControlPanel() {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The height is the menu bar's, the fixed area's, the placement row's and
    // the frame strip's together.
    gtk_widget_set_size_request(window, kFixedWidth, -1);
    gtk_window_set_title(GTK_WINDOW(window), translate("Zorvalit   O-|-<    ver 0.2.2"));
    gtk_window_set_default_size(GTK_WINDOW(window), 300, 200);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);

    GtkWidget* column = gtk_vbox_new(FALSE, 0);
    gtk_widget_show(column);
    gtk_container_add(GTK_CONTAINER(window), column);
    GtkWidget* fixed = gtk_fixed_new();
    useFixedAreaFont(fixed);
    // The size the window had before the menu bar, so that every widget
    // shows as much of itself as before.
    gtk_widget_set_size_request(fixed, kFixedWidth, kFixedHeight);
    gtk_widget_show(fixed);
    // Packed from the bottom up: the strip below the placement row, which is
    // below the fixed area.
    gtk_box_pack_end(GTK_BOX(column), createFrameStrip(), FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(column), createPlacementRow(window), FALSE, FALSE, 0);
    gtk_box_pack_end(GTK_BOX(column), fixed, FALSE, FALSE, 0);

    // Filled in step with kRows by the loop below; findBuilt relies on the matching indices.
    GtkWidget* built[kRowCount] = {};
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const Row& row = kRows[i];
        GtkWidget* widget = newWidget(row);
        gtk_widget_show(widget);
        gtk_fixed_put(GTK_FIXED(fixed), widget, row.x, row.y);
        // Overrides the natural size, so the table decides the space a widget gets and a longer
        // translated caption does not widen it.
        gtk_widget_set_size_request(widget, row.width, row.height);
        applyFurtherSettings(row, widget);
        built[i] = widget;
    }

    // Connected only now, so the settings above run no handler.
    for (const Connection& c : kConnections) {
        // The handlers get a null user data pointer, so they have to reach any state they need by
        // another way. The flags of 0 ask for a normal connection: the widget comes first in the
        // arguments, and the handler is not put off until after the default one.
        g_signal_connect_data(findBuilt(built, c.widget), c.signal, c.handler, nullptr, nullptr,
                              GConnectFlags(0));
    }

    // Stored without a reference, unlike the entries below: a window holding a reference to itself
    // would never be freed.
    g_object_set_data(G_OBJECT(window), "window1", window);
    // The entry owns a reference of its own, which releaseWidget drops when the window's data is
    // cleared or the name is set again. A widget looked up by name therefore stays valid as long
    // as its entry does.
    g_object_set_data_full(G_OBJECT(window), "fixed1", gtk_widget_ref(fixed), releaseWidget);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        // The "Filename" label has no name to be stored under; its container alone keeps it.
        if (kRows[i].name == nullptr) continue;
        g_object_set_data_full(G_OBJECT(window), kRows[i].name, gtk_widget_ref(built[i]), releaseWidget);
    }

    // Packed from the start, so the menu bar takes the top of the column although it is added
    // last.
    gtk_box_pack_start(GTK_BOX(column), createMenuBar(window), FALSE, FALSE, 0);

    GtkWidget* labeldebug = findBuilt(built, "labeldebug");
    keepMessageLineVisible(labeldebug);
    // The pointer is copied without taking a reference here; the one held under "labeldebug" in
    // the window's data keeps the label alive.
    panelWidgets.labeldebug = labeldebug;
    GtkWidget* labelframecount = findBuilt(built, "labelframecount");
    fitFrameCount(labelframecount);
    panelWidgets.labelframecount = labelframecount;
    // The widgets first, so that the title and the menus are set when the
    // panel shows a change.
    addSessionListener(followSessionInPanel);
    addSessionListener(followSessionInStrip);
    addSessionListener(followSessionInTitle);
    addSessionListener(followSessionInMenus);
    return window;
}
