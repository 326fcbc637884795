// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/menus/menu_commands.h"

#include <gtk/gtk.h>

#include <vector>

// The menu bar above "fixed1": File, Edit, View, Figure and Help, with the
// shortcuts (Ctrl ones and F1) on an accel group of the panel window.
struct PanelMenus {
    GtkWidget* bar = nullptr;
    GtkWidget* fileMenu = nullptr;
    GtkWidget* recentSeparator = nullptr;   // after Save As, before the recent files
    std::vector<GtkWidget*> recentItems;
    GtkWidget* undo = nullptr;
    GtkWidget* redo = nullptr;
    GtkWidget* environment = nullptr;       // View > Display Environment
    GtkWidget* deleteFrame = nullptr;       // Edit > Delete Frame
};

// Filled by createMenuBar, emptied when the panel window is destroyed.
extern PanelMenus panelMenus;

// Builds the menu bar of `window`, the panel window whose named widgets
// (Copy, Paste, Delete, New Frame, "checkenviroment") it works with, and
// makes it the window the menus belong to (panelWindow).
GtkWidget* createMenuBar(GtkWidget* window);

// An item of `command` on `menu`, with its shortcuts on `accelGroup` (the
// first one shown beside it).
GtkWidget* addCommandItem(GtkWidget* menu, GtkAccelGroup* accelGroup, MenuCommand command);

// Undo and Redo show what they would do, and can be chosen only then;
// Delete Frame only while some frame is not selected.
void refreshEditMenu();
// The menus' listener of the session (editing/session_changes.h).
void followSessionInMenus(unsigned changes);
// The recent files under File, as the recent list has them now.
void refreshRecentFiles();
