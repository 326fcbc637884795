// SPDX-License-Identifier: GPL-3.0-or-later
// The real control panel, built under a locale with the catalogues the build
// compiled: German captions under de_DE.UTF-8, the original texts under C.

#include "panel/control_panel.h"
#include "panel/menus/menu_bar.h"
#include "panel/menus/pose_menu.h"
#include "support/scratch_data_home.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Builds the control panel under a chosen locale and compares the texts its widgets hold with
// tables of expected ones. A test first calls useLocale, since the panel takes its texts when it
// is built; buildPanelAndRead then finds the widgets by the names attached to the window, copies
// their texts and destroys the window. The captions are matched with kCaptions by position, so the
// reader and the tests depend on one order. The menus are read from the global panelMenus while
// the window still exists, and the pose names are checked without any window.
struct Caption {
    const char* widget;  // null: the "Filename" label, which has no name
    const char* original;
    const char* german;
};

// One table for both locales, so a new caption needs both texts. The u8 literals fit a const char*
// up to C++17; from C++20 on they have a type of their own and would not compile here.
const Caption kCaptions[] = {
    {"label8", "INTERVAL", "INTERVALL"},
    {"label6", "FRAME NUMBER", "BILDNUMMER"},
    {"label2", "YZ ANGLE", "YZ-Winkel"},
    {"label3", "ZX ANGLE", "ZX-Winkel"},
    {"label1", "XY ANGLE", "XY-Winkel"},
    {"label4", "LIMB LENGTH", u8"Gliedlänge"},
    {"label5", "LIMB SELECTION", "GLIEDAUSWAHL"},
    {"checkalter", "Alter Children limbs", "Auch Kindglieder"},
    {"checkenviroment", "Display Enviroment", "Umgebung zeigen"},
    {"buttonexit", "EXIT", "ENDE"},
    {"buttoncopy", "Copy", "Kopie"},
    {"buttonpaste", "Paste", "Einfg."},
    {"buttondelete", "Delete", "Entf."},
    {"buttonnew", "New Frame", "Neues Bild"},
    {"buttonload", "Load", "Laden"},
    {"buttonsave", "Save", "Sichern"},
    {"togglepreview", "PREVIEW", "VORSCHAU"},
    {"label7", "ONION OPACITY", "ZWIEBELHAUT"},
    {"label9", "Debug Messages", "Meldungen"},
    {nullptr, "Filename", "Dateiname"},
    {"label10", "Controls Sensitivity", "Empfindlichkeit"},
    {"label12", "INTERPOLATION TYPE", "INTERPOLATIONSART"},
    {"label11", "FREQUENCY", "FREQUENZ"},
};

// Expected in both locales alike, in the order of the rows: the names of the limbs stay as they
// are in German.
const std::vector<std::string> kLimbItems = {
    "TORSO", "WAIST", "NECK", "ARMUPR", "ARMUPL", "LEGUPR", "LEGUPL",
    "ARMDOWNR", "ARMDOWNL", "LEGDOWNR", "LEGDOWNL", "FEETR", "FEETL",
};

// Starts GTK and the message domain the way the editor does, under `locale`.
// False when the system does not have that locale.
bool useLocale(const char* locale) {
    // No test here puts the locale back, so each begins with this call. LANGUAGE goes first
    // because it would outrank the locale given.
    unsetenv("LANGUAGE");
    setenv("LC_ALL", locale, 1);
    // The empty name makes setlocale read LC_ALL from the environment, as gtk_init does too;
    // setting the variable keeps the two in agreement. A missing locale returns before GTK is
    // started.
    if (std::setlocale(LC_ALL, "") == nullptr) return false;
    bindtextdomain("quorvantel", ZORVALIT_LOCALE_DIR);
    bind_textdomain_codeset("quorvantel", "UTF-8");
    textdomain("quorvantel");
    useScratchDataHome();
    gtk_init(nullptr, nullptr);
    return true;
}

std::string textOf(GtkWidget* widget) {
    const char* text = nullptr;
    if (GTK_IS_LABEL(widget)) text = gtk_label_get_text(GTK_LABEL(widget));
    // A button returns its label as it was set, so the underscore of a mnemonic would show up in
    // the comparison, whereas a label's text comes without it. Other widgets give an empty string.
    if (GTK_IS_BUTTON(widget)) text = gtk_button_get_label(GTK_BUTTON(widget));
    return text ? text : "";
}

// The "Filename" label: the one label in "fixed1" attached under no name.
GtkWidget* unnamedLabel(GtkWidget* window) {
    GtkWidget* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(g_object_get_data(G_OBJECT(window), "fixed1")));
    for (GList* c = children; c != nullptr; c = c->next) {
        GtkWidget* widget = GTK_WIDGET(c->data);
        if (!GTK_IS_LABEL(widget)) continue;
        bool named = false;
        for (const char* name : {"label1", "label2", "label3", "label4", "label5", "label6", "label7",
                                 "label8", "label9", "label10", "label11", "label12", "labeldebug",
                                 "labelframecount"}) {
            // A label counts as named when one of these names leads to the very same widget. A new
            // named label in "fixed1" has to be added to the list, or it may be returned in place
            // of the "Filename" label, as the last match wins.
            named = named || g_object_get_data(G_OBJECT(window), name) == widget;
        }
        if (!named) found = widget;
    }
    g_list_free(children);
    return found;
}

std::vector<std::string> comboItems(GtkWidget* window, const char* name) {
    std::vector<std::string> items;
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(g_object_get_data(G_OBJECT(window), name)));
    GtkTreeIter row;
    // For an empty model the first call returns false and the list stays empty.
    for (gboolean more = gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        gchar* text = nullptr;
        // Column 0 has to hold strings. GTK returns a copy, freed below, and the -1 ends the list
        // of columns.
        gtk_tree_model_get(model, &row, 0, &text, -1);
        items.push_back(text ? text : "");
        g_free(text);
    }
    return items;
}

// Holds copies, so the texts outlive the window they were read from.
struct Shown {
    std::vector<std::string> captions;  // in kCaptions order
    std::string title;
    std::vector<std::string> limbs;
    std::vector<std::string> easings;
};

Shown buildPanelAndRead() {
    Shown shown;
    GtkWidget* window = createControlPanel();
    for (const Caption& caption : kCaptions) {
        GtkWidget* widget = caption.widget ? GTK_WIDGET(g_object_get_data(G_OBJECT(window), caption.widget))
                                           : unnamedLabel(window);
        // A missing widget still takes its place in the list; skipping it would shift the captions
        // after it and make them all fail against the wrong row.
        shown.captions.push_back(widget ? textOf(widget) : "(missing widget)");
    }
    shown.title = gtk_window_get_title(GTK_WINDOW(window));
    shown.limbs = comboItems(window, "combolimbs");
    shown.easings = comboItems(window, "combotoin");
    // Comes after all reading, since the widgets and models go with the window.
    gtk_widget_destroy(window);
    return shown;
}

TEST(PanelTranslation, GermanLocaleShowsGermanCaptions) {
    ASSERT_TRUE(useLocale("de_DE.UTF-8")) << "no de_DE.UTF-8 locale: run scripts/install-deps";
    const Shown shown = buildPanelAndRead();
    // Continues after a mismatch, so one run shows all wrong captions.
    for (std::size_t i = 0; i < std::size(kCaptions); ++i) {
        EXPECT_EQ(shown.captions[i], kCaptions[i].german) << "caption \"" << kCaptions[i].original << '"';
    }
    // The title is translated as well: "Version" here, "ver" under the C locale.
    EXPECT_EQ(shown.title, "Zorvalit   O-|-<    Version 0.2.2");
    EXPECT_EQ(shown.limbs, kLimbItems);
    EXPECT_EQ(shown.easings, (std::vector<std::string>{"LINEAR", "SINUS"}));
}

TEST(PanelTranslation, CLocaleShowsTheOriginalTexts) {
    ASSERT_TRUE(useLocale("C"));
    const Shown shown = buildPanelAndRead();
    for (std::size_t i = 0; i < std::size(kCaptions); ++i) {
        EXPECT_EQ(shown.captions[i], kCaptions[i].original);
    }
    EXPECT_EQ(shown.title, "Zorvalit   O-|-<    ver 0.2.2");
    EXPECT_EQ(shown.limbs, kLimbItems);
    EXPECT_EQ(shown.easings, (std::vector<std::string>{"LINEAR", "SINUS"}));
}

// The menus' captions with their German mnemonics.
TEST(PanelTranslation, GermanMenusKeepTheirMnemonics) {
    ASSERT_TRUE(useLocale("de_DE.UTF-8")) << "no de_DE.UTF-8 locale: run scripts/install-deps";
    GtkWidget* window = createControlPanel();
    std::vector<std::string> titles, file, figure;
    auto itemsOf = [](GtkWidget* menu, std::vector<std::string>& labels) {
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* i = items; i != nullptr; i = i->next) {
            // Separators are left out, as they carry no caption. The label comes with its
            // underscore, so a moved mnemonic fails the test: in "Ö_ffnen…" the key is f.
            if (!GTK_IS_SEPARATOR_MENU_ITEM(i->data)) labels.push_back(gtk_menu_item_get_label(GTK_MENU_ITEM(i->data)));
        }
        g_list_free(items);
    };
    GList* menus = gtk_container_get_children(GTK_CONTAINER(panelMenus.bar));
    for (GList* m = menus; m != nullptr; m = m->next) {
        titles.push_back(gtk_menu_item_get_label(GTK_MENU_ITEM(m->data)));
        // The menu is recognised by its German title. If that title changes, the list of its items
        // stays empty and the last comparison fails too.
        if (titles.back() == "_Figur") itemsOf(gtk_menu_item_get_submenu(GTK_MENU_ITEM(m->data)), figure);
    }
    itemsOf(panelMenus.fileMenu, file);
    g_list_free(menus);
    gtk_widget_destroy(window);
    EXPECT_EQ(titles, (std::vector<std::string>{"_Datei", "_Bearbeiten", "_Pose", "_Ansicht", "_Figur", "_Hilfe"}));
    EXPECT_EQ(file, (std::vector<std::string>{"_Neu", u8"Ö_ffnen…", "_Speichern", u8"Speichern _unter…", u8"_Exportieren…", "_Beenden"}));
    EXPECT_EQ(figure, (std::vector<std::string>{u8"Figur _hinzufügen", u8"Figur aus _Datei hinzufügen…",
                                                "Figur _entfernen", u8"_Umbenennen…", u8"_Farbe…", "_Vorige Figur",
                                                u8"_Nächste Figur"}));
}

// A shipped pose is offered under its German name; a pose of the user's
// keeps the name it was saved under, even one a shipped pose has.
TEST(PanelTranslation, ShippedPosesHaveGermanNames) {
    ASSERT_TRUE(useLocale("de_DE.UTF-8")) << "no de_DE.UTF-8 locale: run scripts/install-deps";
    // The two rows for Kick differ in the own flag alone: the shipped pose becomes "Tritt", the
    // user's stays "Kick". The last row shows that a shipped name without a translation comes back
    // unchanged.
    const struct {
        const char* name;
        bool own;
        const char* shown;
    } cases[] = {
        {"Stand", false, "Stehen"},
        {"Kick", false, "Tritt"},
        {"Walk Passing", false, "Gehen: Durchschwingen"},
        {"Kick", true, "Kick"},
        {"Wave", true, "Wave"},
        {"Unknown", false, "Unknown"},
    };
    for (const auto& c : cases) {
        PoseEntry pose;
        pose.name = c.name;
        pose.own = c.own;
        EXPECT_EQ(poseCaption(pose), c.shown) << c.name;
    }
}

}  // namespace
