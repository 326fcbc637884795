// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The widgets the panel reads or writes outside their own handlers. Each
// member is null until its widget is realized (the two labels: until the
// panel is built); the widgets belong to GTK.
struct PanelWidgets {
    GtkWidget* spinxy = nullptr;
    GtkWidget* spinyz = nullptr;
    GtkWidget* spinzx = nullptr;
    GtkWidget* spinlength = nullptr;
    GtkWidget* spinframenumber = nullptr;
    GtkWidget* spinonion = nullptr;
    GtkWidget* spininterval = nullptr;
    GtkWidget* spinfreq = nullptr;
    GtkWidget* combolimbs = nullptr;
    GtkWidget* combotoin = nullptr;
    GtkWidget* checkalter = nullptr;
    GtkWidget* checkenviroment = nullptr;
    GtkWidget* entryfile = nullptr;
    GtkWidget* progressbar1 = nullptr;
    GtkWidget* labeldebug = nullptr;   // why the last Load or Save failed
    GtkWidget* labelframecount = nullptr;   // "of 6" beside FRAME NUMBER
    GtkWidget* labelfigurename = nullptr;   // the selected figure's, in the placement row
    GtkWidget* spinpositionx = nullptr;
    GtkWidget* spinpositiony = nullptr;
    GtkWidget* spinpositionz = nullptr;
    GtkWidget* spinfacing = nullptr;
};

extern PanelWidgets panelWidgets;
