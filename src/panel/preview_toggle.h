// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// PREVIEW: pressed plays from the current frame, released stops.
void onTogglePreviewToggled(GtkToggleButton* toggle, gpointer userData);
