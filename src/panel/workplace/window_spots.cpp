// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/workplace/window_spots.h"

#include <algorithm>

namespace {

// The start in [low, high - size] nearest to `wanted`; false when the size
// does not fit.
bool nearestStart(int wanted, int size, int low, int high, int* start) {
    // Has to come before the clamp, whose result is undefined when its upper bound lies below its
    // lower one.
    if (size > high - low) return false;
    *start = std::clamp(wanted, low, high - size);
    return true;
}

}  // namespace

// One monitor has to pass by itself; strips shown on two are not added up. On a monitor from 0 to
// 1920, a window 300 wide at x = 1880 shows 40 pixels and fails, while at x = -236 it shows 64 and
// passes.
bool grabbableOnScreen(int x, int y, int width, const std::vector<ScreenBox>& monitors) {
    const int grab = std::min(width, kGrabWidth);
    for (const ScreenBox& m : monitors) {
        if (y < m.y || y + kGrabHeight > m.y + m.height) continue;
        const int shown = std::min(x + width, m.x + m.width) - std::max(x, m.x);
        // Without the test of grab, a window of no width would pass with nothing shown.
        if (shown >= grab && grab > 0) return true;
    }
    return false;
}

// The frame touches the panel on one axis and lines up with its corner on the other, shifted only
// as far as the monitor demands. With a monitor of 1920 by 1080 at the origin and a panel 400 wide
// at (100, 900), a frame of 600 by 500 goes to x = 500 and y = 580, not 900. x and y are written
// only on success.
bool spotClearOfPanel(const ScreenBox& monitor, const ScreenBox& panel, int width, int height, int* x, int* y) {
    const int left = monitor.x, top = monitor.y;
    const int right = monitor.x + monitor.width, bottom = monitor.y + monitor.height;
    const int panelRight = panel.x + panel.width, panelBottom = panel.y + panel.height;
    int across = 0, down = 0;
    if (panelRight + width <= right && nearestStart(panel.y, height, top, bottom, &down)) {
        *x = panelRight;
        *y = down;
        return true;
    }
    if (panelBottom + height <= bottom && nearestStart(panel.x, width, left, right, &across)) {
        *x = across;
        *y = panelBottom;
        return true;
    }
    if (panel.x - width >= left && nearestStart(panel.y, height, top, bottom, &down)) {
        *x = panel.x - width;
        *y = down;
        return true;
    }
    if (panel.y - height >= top && nearestStart(panel.x, width, left, right, &across)) {
        *x = across;
        *y = panel.y - height;
        return true;
    }
    return false;
}

bool spotsSideBySide(const ScreenBox& monitor, int panelWidth, int panelHeight, int width, int height,
                     ScreenBox* panel, int* x, int* y) {
    // Set before any test, so the panel box has its size changed even when the result is false;
    // its corner, x and y are then untouched.
    panel->width = panelWidth;
    panel->height = panelHeight;
    if (panelWidth + width <= monitor.width && std::max(panelHeight, height) <= monitor.height) {
        // Widths of 400 and 800 on a monitor 1920 wide leave 720, so the panel starts at 360 and
        // the preview at 760, with 360 free on each side.
        panel->x = monitor.x + (monitor.width - panelWidth - width) / 2;
        panel->y = monitor.y + (monitor.height - std::max(panelHeight, height)) / 2;
        *x = panel->x + panelWidth;
        *y = panel->y;
        return true;
    }
    if (panelHeight + height <= monitor.height && std::max(panelWidth, width) <= monitor.width) {
        // The wider of the two is centred and the other shares its left edge.
        panel->x = monitor.x + (monitor.width - std::max(panelWidth, width)) / 2;
        panel->y = monitor.y + (monitor.height - panelHeight - height) / 2;
        *x = panel->x;
        *y = panel->y + panelHeight;
        return true;
    }
    return false;
}
