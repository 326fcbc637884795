// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "panel/workplace/workplace_settings.h"

#include <gtk/gtk.h>

// The menu items the workplace keeps (kRememberedChecks, the Onion Frames
// radio items), found by their widget names anywhere in a menu bar's menus;
// items the menus lack are skipped.

// The item named `name` in `shell` or its submenus; null when there is none.
GtkWidget* menuItemNamed(GtkWidget* shell, const char* name);

// What the items of `bar` show now, into `settings`.
void readRememberedItems(GtkWidget* bar, WorkplaceSettings* settings);

// Sets the items of `bar` as `settings` keeps them; each that changes runs
// its handlers as a click does, so what it stands for follows.
void applyRememberedItems(GtkWidget* bar, const WorkplaceSettings& settings);

// Calls `changed` (a GCallback of "toggled") whenever one of the items of
// `bar` toggles.
void watchRememberedItems(GtkWidget* bar, GCallback changed, gpointer data);
