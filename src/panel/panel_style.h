// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

// The widgets of "fixed1" keep the sizes of a fixed layout, so the text in
// them is sized to fit it.

// The size of every text inside "fixed1", in pixels rather than points so
// that the captions fit at any screen resolution; the theme's family stays.
constexpr const char* kFixedAreaFontSize = "11px";

// Gives every widget inside `fixed` (also the ones put there later) the
// panel's font size.
void useFixedAreaFont(GtkWidget* fixed);
// The same size for the placement row under it.
void usePlacementRowFont(GtkWidget* row);

// The message line lies under the lower edge of the file-name entry: its text
// sits at the bottom of its allocation, below the entry, and a long message
// ends in an ellipsis (the tooltip holds the whole text).
void keepMessageLineVisible(GtkWidget* label);

// The frame count has one line beside the frame-number spin; a count too wide
// for it moves to that line alone, with "of" above it beside FRAME NUMBER.
// A number too wide even for that (seven digits) is set in a smaller font,
// whenever the text or the font changes.
void fitFrameCount(GtkWidget* label);
