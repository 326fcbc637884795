// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "panel/panel_widgets.h"

#include <string>
#include <vector>

namespace {

// Pins down the panel's layout and its state before and after it is first shown. Tables hold the
// expected type, caption, position and size of the widgets in the fixed area and the range of each
// spin button, and the tests walk the built panel against them. Most tests only build the panel,
// since these properties exist before the window is shown; the later ones also show it and load a
// document, to check what realizing and the first refresh add. A change to the panel's layout has
// to be repeated in the tables.
struct WidgetPlacement {
    const char* name;   // null: the unnamed "Filename" label
    // A function and not a GType value, because GTK assigns the type numbers at run time.
    GType (*type)();
    // Null means that no caption is checked, while "" demands an empty one.
    const char* caption;
    int x, y, width, height;
};

// Every widget in "fixed1", in the order it is created.
const WidgetPlacement kPlacements[] = {
    {"spinlength", gtk_spin_button_get_type, nullptr, 680, 104, 104, 24},
    {"spinyz", gtk_spin_button_get_type, nullptr, 680, 40, 104, 24},
    {"spinxy", gtk_spin_button_get_type, nullptr, 680, 8, 104, 24},
    {"spinzx", gtk_spin_button_get_type, nullptr, 680, 72, 104, 24},
    {"spinframenumber", gtk_spin_button_get_type, nullptr, 272, 240, 104, 24},
    {"spinonion", gtk_spin_button_get_type, nullptr, 728, 200, 64, 32},
    {"spininterval", gtk_spin_button_get_type, nullptr, 264, 40, 92, 24},
    {"vseparator2", gtk_vseparator_get_type, nullptr, 208, 0, 40, 280},
    {"label8", gtk_label_get_type, "INTERVAL", 256, 0, 120, 32},
    {"label6", gtk_label_get_type, "FRAME NUMBER", 256, 216, 120, 24},
    {"label2", gtk_label_get_type, "YZ ANGLE", 608, 40, 64, 24},
    {"label3", gtk_label_get_type, "ZX ANGLE", 608, 72, 72, 16},
    {"label1", gtk_label_get_type, "XY ANGLE", 608, 8, 72, 16},
    {"label4", gtk_label_get_type, "LIMB LENGTH", 584, 104, 96, 16},
    {"label5", gtk_label_get_type, "LIMB SELECTION", 440, 8, 128, 24},
    {"vseparator1", gtk_vseparator_get_type, nullptr, 400, 0, 40, 280},
    {"progressbar1", gtk_progress_bar_get_type, nullptr, 0, 248, 224, 20},
    {"combolimbs", gtk_combo_box_entry_get_type, nullptr, 432, 32, 144, 24},
    {"checkalter", gtk_check_button_get_type, "Alter Children limbs", 648, 144, 144, 24},
    {"checkenviroment", gtk_check_button_get_type, "Display Enviroment", 648, 168, 168, 32},
    {"buttonexit", gtk_button_get_type, "EXIT", 744, 248, 56, 24},
    {"buttoncopy", gtk_button_get_type, "Copy", 240, 80, 64, 32},
    {"buttonpaste", gtk_button_get_type, "Paste", 320, 80, 64, 32},
    {"buttondelete", gtk_button_get_type, "Delete", 280, 128, 64, 32},
    {"buttonnew", gtk_button_get_type, "New Frame", 240, 168, 144, 48},
    {"buttonload", gtk_button_get_type, "Load", 8, 16, 64, 32},
    {"buttonsave", gtk_button_get_type, "Save", 80, 16, 64, 32},
    {"togglepreview", gtk_toggle_button_get_type, "PREVIEW", 0, 200, 112, 48},
    {"label7", gtk_label_get_type, "ONION OPACITY", 580, 200, 160, 40},
    {"entryfile", gtk_entry_get_type, nullptr, 0, 80, 224, 24},
    {"label9", gtk_label_get_type, "Debug Messages", 56, 120, 104, 32},
    {nullptr, gtk_label_get_type, "Filename", 56, 50, 104, 32},
    {"scalecs", gtk_hscale_get_type, nullptr, 432, 104, 120, 32},
    {"label10", gtk_label_get_type, "Controls Sensitivity", 416, 72, 136, 40},
    {"labeldebug", gtk_label_get_type, "", 0, 96, 224, 24},
    {"label12", gtk_label_get_type, "INTERPOLATION TYPE", 420, 154, 148, 24},
    {"label11", gtk_label_get_type, "FREQUENCY", 470, 212, 80, 16},
    {"combotoin", gtk_combo_box_entry_get_type, nullptr, 432, 178, 144, 24},
    {"spinfreq", gtk_spin_button_get_type, nullptr, 440, 236, 144, 24},
    {"labelframecount", gtk_label_get_type, "", 376, 216, 42, 48},
};

struct AdjustmentCase {
    const char* name;
    // The bounds are in the units shown: 3600 tenths of a degree make one full turn either way.
    double value, lower, upper, step, page, pageSize;
};

// Spins get page size 0 (a spin has no page). The frequency spin's initial
// 0 lies below its lower bound, so GTK holds 1.
const AdjustmentCase kAdjustments[] = {
    {"spinlength", 0, 0, 10000, 5, 10, 0},
    {"spinxy", 0, -3600, 3600, 5, 10, 0},
    {"spinyz", 0, -3600, 3600, 5, 10, 0},
    {"spinzx", 0, -3600, 3600, 5, 10, 0},
    {"spinframenumber", 0, -1, 1073741824, 1, 10, 0},
    {"spinonion", 100, 0, 100, 1, 10, 0},
    {"spininterval", 0, 0, 10000, 1, 10, 0},
    {"spinfreq", 1, 1, 4096, 1, 10, 0},
};

// Check and toggle buttons are buttons as well, so the second test covers them too.
std::string captionOf(GtkWidget* w) {
    if (GTK_IS_LABEL(w)) return gtk_label_get_text(GTK_LABEL(w));
    if (GTK_IS_BUTTON(w)) return gtk_button_get_label(GTK_BUTTON(w));
    return "";
}

std::vector<std::string> comboItems(GtkWidget* combo) {
    std::vector<std::string> items;
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(combo));
    GtkTreeIter iter;
    // The iterator is valid only while the calls return true, so an empty model yields an empty
    // list.
    for (gboolean more = gtk_tree_model_get_iter_first(model, &iter); more; more = gtk_tree_model_iter_next(model, &iter)) {
        gchar* text = nullptr;
        // Column 0 holds the item text. GTK hands out a copy that must be freed, and -1 ends the
        // list of columns.
        gtk_tree_model_get(model, &iter, 0, &text, -1);
        items.emplace_back(text);
        g_free(text);
    }
    return items;
}

// Returns the pointers as they are now, so it must be called again after showing the window. The
// order must match the names array in NothingIsRealizedBeforeTheWindowIsShown.
std::vector<GtkWidget*> realizedMembers() {
    const PanelWidgets& w = panelWidgets;
    return {w.spinxy,     w.spinyz,     w.spinzx,     w.spinlength, w.spinframenumber,
            w.spinonion,  w.spininterval, w.spinfreq, w.combolimbs, w.combotoin,
            w.checkalter, w.checkenviroment, w.entryfile, w.progressbar1};
}

}  // namespace

TEST_F(PanelTest, WindowIsFixedSizeAndHidden) {
    buildPanel();
    // The window is registered under a name of its own, like the widgets inside it.
    EXPECT_EQ(widget("window1"), window);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(window)), "Zorvalit   O-|-<    ver 0.2.2");
    gint width = 0, height = 0;
    // The height is the menu bar's and the fixed area's together.
    gtk_widget_get_size_request(window, &width, &height);
    EXPECT_EQ(width, 800);
    // -1 is GTK's value for no request, which leaves the height to the contents.
    EXPECT_EQ(height, -1);
    gtk_window_get_default_size(GTK_WINDOW(window), &width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(window)));
    EXPECT_FALSE(gtk_widget_get_visible(window));

    GtkWidget* fixed = widget("fixed1");
    ASSERT_TRUE(GTK_IS_FIXED(fixed));
    // The menu bar above, the fixed area with the window's former size below
    // it, the placement row below that and the frame strip at the bottom.
    GtkWidget* column = gtk_bin_get_child(GTK_BIN(window));
    ASSERT_TRUE(GTK_IS_VBOX(column));
    GList* rows = gtk_container_get_children(GTK_CONTAINER(column));
    // Fatal, because the lines below follow next three times without checking for null.
    ASSERT_EQ(g_list_length(rows), 4u);
    EXPECT_TRUE(GTK_IS_MENU_BAR(rows->data));
    EXPECT_EQ(rows->next->data, fixed);
    EXPECT_EQ(rows->next->next->data, widget("placementrow"));
    EXPECT_TRUE(GTK_IS_SCROLLED_WINDOW(rows->next->next->next->data));
    g_list_free(rows);
    gtk_widget_get_size_request(fixed, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 270);
    // The contents are already visible inside the hidden window, which is why showPanel needs to
    // show only the window itself.
    EXPECT_TRUE(gtk_widget_get_visible(fixed));
}

TEST_F(PanelTest, EveryWidgetSitsWhereItBelongsInCreationOrder) {
    buildPanel();
    GtkWidget* fixed = widget("fixed1");
    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    // Fatal, because the loop uses the child's index in kPlacements; an extra child would read
    // past its end.
    ASSERT_EQ(g_list_length(children), G_N_ELEMENTS(kPlacements));
    int index = 0;
    // GtkFixed returns its children in the order they were added, so table row and widget go
    // together by index alone.
    for (GList* node = children; node != nullptr; node = node->next, ++index) {
        const WidgetPlacement& p = kPlacements[index];
        GtkWidget* w = GTK_WIDGET(node->data);
        SCOPED_TRACE(p.name ? p.name : "Filename label");
        // The "Filename" label has no name to look up and is identified by its place in the order.
        if (p.name != nullptr) {
            EXPECT_EQ(widget(p.name), w);
        }
        // The exact type is compared, so a toggle button does not pass for a plain button although
        // it derives from one.
        EXPECT_EQ(G_OBJECT_TYPE(w), p.type());
        // Starts at -1, which no row of the table uses, so a position that was not read cannot
        // pass for 0.
        gint x = -1, y = -1;
        gtk_container_child_get(GTK_CONTAINER(fixed), w, "x", &x, "y", &y, nullptr);
        EXPECT_EQ(x, p.x);
        EXPECT_EQ(y, p.y);
        gint width = 0, height = 0;
        // This is the requested size, available without a window on screen; the allocated size
        // comes only with the layout.
        gtk_widget_get_size_request(w, &width, &height);
        EXPECT_EQ(width, p.width);
        EXPECT_EQ(height, p.height);
        if (p.caption != nullptr) {
            EXPECT_EQ(captionOf(w), p.caption);
        }
        EXPECT_TRUE(gtk_widget_get_visible(w));
    }
    g_list_free(children);
}

TEST_F(PanelTest, AdjustmentsAndSpinSettings) {
    buildPanel();
    for (const AdjustmentCase& c : kAdjustments) {
        SCOPED_TRACE(c.name);
        GtkSpinButton* s = spin(c.name);
        GtkAdjustment* a = gtk_spin_button_get_adjustment(s);
        // Exact comparison is fine here, as the expected values are whole numbers that a double
        // holds exactly.
        EXPECT_EQ(gtk_adjustment_get_value(a), c.value);
        EXPECT_EQ(gtk_adjustment_get_lower(a), c.lower);
        EXPECT_EQ(gtk_adjustment_get_upper(a), c.upper);
        EXPECT_EQ(gtk_adjustment_get_step_increment(a), c.step);
        EXPECT_EQ(gtk_adjustment_get_page_increment(a), c.page);
        EXPECT_EQ(gtk_adjustment_get_page_size(a), c.pageSize);
        // Affects only what is displayed: the adjustment keeps fractions, which
        // FirstRefreshShowsTheStartingValues relies on.
        EXPECT_EQ(gtk_spin_button_get_digits(s), 0u);
        // Must be a gdouble, since g_object_get writes a value of the property's own type through
        // the pointer.
        gdouble climbRate = 0;
        g_object_get(s, "climb-rate", &climbRate, nullptr);
        EXPECT_EQ(climbRate, 1.0);
        // Wrapping and the update policy come with realizing.
        EXPECT_FALSE(gtk_spin_button_get_wrap(s));
    }
    GtkAdjustment* scale = gtk_range_get_adjustment(GTK_RANGE(widget("scalecs")));
    EXPECT_EQ(gtk_adjustment_get_value(scale), 1);
    EXPECT_EQ(gtk_adjustment_get_lower(scale), 1);
    EXPECT_EQ(gtk_adjustment_get_upper(scale), 10);
    EXPECT_EQ(gtk_adjustment_get_step_increment(scale), 1);
    EXPECT_EQ(gtk_adjustment_get_page_increment(scale), 0);
    // GTK limits a value to the upper bound less the page size, so 0 lets the scale reach its full
    // 10.
    EXPECT_EQ(gtk_adjustment_get_page_size(scale), 0);
    EXPECT_DOUBLE_EQ(gtk_progress_bar_get_pulse_step(GTK_PROGRESS_BAR(widget("progressbar1"))), 0.01);
}

TEST_F(PanelTest, ComboItemsAndInitialStates) {
    buildPanel();
    std::vector<std::string> limbs;
    // Ids below TORSO are left out, so item 0 stands for TORSO.
    for (int k = TORSO; k <= FEETL; ++k) limbs.emplace_back(kLimbNames[k]);
    EXPECT_EQ(comboItems(widget("combolimbs")), limbs);
    EXPECT_EQ(comboItems(widget("combotoin")), (std::vector<std::string>{"LINEAR", "SINUS"}));
    // -1 means no selection; the first refresh makes one.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combolimbs"))), -1);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), -1);

    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("checkalter"))));
    EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("checkenviroment"))));
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("togglepreview"))));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widget("entryfile"))), "");
    EXPECT_EQ(labelText("labeldebug"), "");
}

TEST_F(PanelTest, NothingIsRealizedBeforeTheWindowIsShown) {
    buildPanel();
    // These members are filled when the widgets are realized, so code that uses them earlier has
    // to expect null.
    for (GtkWidget* member : realizedMembers()) EXPECT_EQ(member, nullptr);
    EXPECT_FALSE(gtk_widget_get_realized(widget("spinxy")));
    // Failure reasons can be shown from the start.
    EXPECT_EQ(panelWidgets.labeldebug, widget("labeldebug"));
    // The frame count label is likewise known from the build on.
    EXPECT_EQ(panelWidgets.labelframecount, widget("labelframecount"));

    showPanel();
    // The same order as in realizedMembers, since the two are compared by index.
    const char* names[] = {"spinxy",     "spinyz",     "spinzx",      "spinlength", "spinframenumber",
                           "spinonion",  "spininterval", "spinfreq",  "combolimbs", "combotoin",
                           "checkalter", "checkenviroment", "entryfile", "progressbar1"};
    // Read again after showing, as an earlier result would still hold the null pointers.
    const std::vector<GtkWidget*> members = realizedMembers();
    for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(members[i], widget(names[i])) << names[i];

    // Wrapping suits angles, because both bounds are the same direction: a step past 3600
    // continues at -3600.
    for (const char* angle : {"spinxy", "spinyz", "spinzx"}) EXPECT_TRUE(gtk_spin_button_get_wrap(spin(angle))) << angle;
    // The frame number is here too: its upper bound is not the number of frames, so GTK could not
    // wrap it in the right place and the editor does that itself.
    for (const char* other : {"spinlength", "spinframenumber", "spinonion", "spininterval", "spinfreq"}) {
        EXPECT_FALSE(gtk_spin_button_get_wrap(spin(other))) << other;
    }
    // With this policy GTK moves a typed number beyond the bounds to the nearest one instead of
    // discarding it.
    EXPECT_EQ(gtk_spin_button_get_update_policy(spin("spinframenumber")), GTK_UPDATE_ALWAYS);
}

TEST_F(PanelTest, ANormalStartPrintsNothing) {
    // Filled by whichever test initialised GTK first, so this also holds when that was an earlier
    // test.
    EXPECT_EQ(gtkInitOutput, "");
    ::testing::internal::CaptureStderr();
    // Building, showing and the first refresh share one capture, since GTK can print warnings at
    // any of these steps.
    buildPanel();
    showPanel();
    startEditing(5);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(PanelTest, FirstRefreshShowsTheStartingValues) {
    buildPanel();
    showPanel();
    startEditing(3);
    const Limb& torso = limb(0, TORSO);
    EXPECT_EQ(shown("spinframenumber"), 0);
    // TORSO has id 1, so makeSequence gives it 0.02 radians in frame 0, shown as about 11.46
    // tenths of a degree.
    EXPECT_NEAR(shown("spinxy"), torso.angleXY * 572.95776, 1e-3);
    // Lengths are shown in thousandths: 0.25 + 0.125 = 0.375 appears as 375.
    EXPECT_NEAR(shown("spinlength"), torso.length * 1000.0, 1e-3);
    EXPECT_EQ(shown("spinonion"), 100);
    EXPECT_EQ(shown("spininterval"), frame(0).interval);
    // Item 0 is TORSO, the limb a fresh editor state has selected.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combolimbs"))), 0);
    // The stored easing is used directly as the item number; frame 0 has easing 0, which is
    // LINEAR.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), frame(0).easing);
    // The refresh never writes the scale, the entry or the toggle.
    EXPECT_EQ(gtk_range_get_value(GTK_RANGE(widget("scalecs"))), 1.0);
    EXPECT_FALSE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget("togglepreview"))));
}
