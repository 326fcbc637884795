// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// Where the editor's windows may go on the screen, in screen pixels.

struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Of a title bar, what must lie on a monitor for the window to be dragged.
constexpr int kGrabWidth = 64;
constexpr int kGrabHeight = 24;

// True when a window `width` wide with its frame's top left corner at
// (x, y) has its top edge on one of `monitors`: kGrabHeight below it and
// kGrabWidth of its width (all of a narrower one) inside that monitor.
bool grabbableOnScreen(int x, int y, int width, const std::vector<ScreenBox>& monitors);

// Where a frame of `width` by `height` goes on `monitor` so that it covers
// none of `panel`, the panel's frame: beside it on the right, else below
// it, else on its left, else above it, as near to it as the monitor lets.
// False when the monitor has room for none of these.
bool spotClearOfPanel(const ScreenBox& monitor, const ScreenBox& panel, int width, int height, int* x, int* y);

// Where the panel's frame, `panelWidth` by `panelHeight`, and the
// preview's, `width` by `height`, go on `monitor` side by side (the panel on
// the left), else one above the other (the panel on top), together in the
// middle of it; the panel's corner in `panel`, the preview's in (x, y).
// False when the monitor has room for neither.
bool spotsSideBySide(const ScreenBox& monitor, int panelWidth, int panelHeight, int width, int height,
                     ScreenBox* panel, int* x, int* y);
