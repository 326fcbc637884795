// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows may go: a restored corner the user can still grab, and
// the first start's preview clear of the panel.
#include "panel/workplace/window_spots.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const ScreenBox& box, const ScreenBox& monitor) {
    return box.x >= monitor.x && box.y >= monitor.y && box.x + box.width <= monitor.x + monitor.width &&
           box.y + box.height <= monitor.y + monitor.height;
}

TEST(WindowSpotsTest, ThePreviewGoesBesideOrBelowThePanelWhereThereIsRoomElseAsBefore) {
    struct Case {
        ScreenBox monitor;
        ScreenBox panel;
        int width, height;   // the preview's frame
        bool placed;
        int x, y;
    };
    const Case cases[] = {
        // The bare screen of the tests: exactly room beside.
        {{0, 0, 1600, 1000}, {0, 0, 800, 417}, 800, 600, true, 800, 0},
        // Framed by a window manager: two pixels too wide beside, too high below.
        {{0, 0, 1600, 1000}, {0, 0, 802, 440}, 802, 622, false, 0, 0},
        // Full HD, framed: beside.
        {{0, 0, 1920, 1080}, {0, 0, 802, 440}, 802, 622, true, 802, 0},
        // Tall and narrow: below, in line with the panel.
        {{0, 0, 1080, 1920}, {100, 50, 802, 440}, 802, 622, true, 100, 490},
        // Narrow, the panel near the right edge: below, moved left to fit.
        {{0, 0, 1000, 1200}, {300, 0, 700, 400}, 802, 622, true, 198, 400},
        // The panel low on a wide screen: beside, moved up to fit.
        {{0, 0, 1920, 1080}, {0, 700, 802, 300}, 802, 622, true, 802, 458},
        // The panel at the right, too tall for room below: on its left.
        {{0, 0, 1920, 1080}, {1000, 0, 802, 500}, 802, 622, true, 198, 0},
        // The panel at the right: below it rather than on its left.
        {{0, 0, 1920, 1080}, {1000, 0, 802, 440}, 802, 622, true, 1000, 440},
        // The panel at the bottom right of a narrow screen: above it.
        {{0, 0, 1000, 1300}, {300, 800, 700, 400}, 802, 622, true, 198, 178},
        // A second monitor to the right of the first.
        {{1920, 0, 1920, 1080}, {1920, 0, 802, 440}, 802, 622, true, 2722, 0},
        // No room anywhere.
        {{0, 0, 1024, 768}, {0, 0, 802, 440}, 802, 622, false, 0, 0},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        const bool placed = spotClearOfPanel(c.monitor, c.panel, c.width, c.height, &x, &y);
        ASSERT_EQ(placed, c.placed) << c.monitor.width << "x" << c.monitor.height << " panel at " << c.panel.x
                                    << "," << c.panel.y;
        if (!placed) continue;
        EXPECT_EQ(x, c.x) << c.monitor.width << "x" << c.monitor.height;
        EXPECT_EQ(y, c.y) << c.monitor.width << "x" << c.monitor.height;
        const ScreenBox preview{x, y, c.width, c.height};
        EXPECT_FALSE(overlap(preview, c.panel));
        EXPECT_TRUE(inside(preview, c.monitor));
    }
}

TEST(WindowSpotsTest, ACornerIsRestoredOnlyWhereItsTitleBarCanBeGrabbed) {
    const std::vector<ScreenBox> two = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
    struct Case {
        int x, y, width;
        bool grabbable;
    };
    const Case cases[] = {
        {0, 0, 800, true},
        {1112, 1000, 800, true},        // low on the first, the title bar inside
        {1112, 1060, 800, false},       // the title bar below the bottom edge
        {-736, 0, 800, true},           // most of it off the left, kGrabWidth still on
        {-737, 0, 800, false},
        {1856, 0, 800, true},           // on the right edge of the first
        {1857, 100, 800, false},        // 63 px on the first, above the second's top
        {3136, 300, 800, true},         // kGrabWidth on the second
        {3137, 300, 800, false},
        {2500, 100, 800, false},        // beside the second, above its top
        {-10, -5, 800, false},          // the title bar above the screen
        {5000, 5000, 800, false},
        {1930, 1100, 40, true},         // a narrow window wholly on the second
        {1900, 1100, 40, false},        // half of it on the second, the title bar below the first
        {-32768, -32768, 800, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grabbableOnScreen(c.x, c.y, c.width, two), c.grabbable) << c.x << "," << c.y;
    }
    EXPECT_FALSE(grabbableOnScreen(0, 0, 800, {})) << "no monitor, nowhere to grab";
}

// A window manager that centres the panel leaves no room beside it: the
// two go together in the middle.
TEST(WindowSpotsTest, BothWindowsGoSideBySideElseOneAboveTheOtherWhereTheMonitorHasRoom) {
    struct Case {
        ScreenBox monitor;
        int panelWidth, panelHeight, width, height;
        bool placed;
        int panelX, panelY, x, y;
    };
    const Case cases[] = {
        {{0, 0, 1920, 1200}, 802, 438, 802, 621, true, 158, 289, 960, 289},
        {{0, 0, 1604, 621}, 802, 438, 802, 621, true, 0, 0, 802, 0},            // exactly
        {{0, 0, 1603, 1100}, 802, 438, 802, 621, true, 400, 20, 400, 458},      // one too narrow: stacked
        {{1920, 100, 1080, 1920}, 802, 438, 802, 621, true, 2059, 530, 2059, 968},
        {{0, 0, 1600, 1000}, 802, 438, 802, 621, false, 0, 0, 0, 0},            // neither
        {{0, 0, 1920, 600}, 802, 438, 802, 621, false, 0, 0, 0, 0},             // too low for the preview
    };
    for (const Case& c : cases) {
        ScreenBox panel;
        int x = -1, y = -1;
        const bool placed = spotsSideBySide(c.monitor, c.panelWidth, c.panelHeight, c.width, c.height, &panel, &x, &y);
        ASSERT_EQ(placed, c.placed) << c.monitor.width << "x" << c.monitor.height;
        if (!placed) continue;
        EXPECT_EQ(panel.x, c.panelX) << c.monitor.width << "x" << c.monitor.height;
        EXPECT_EQ(panel.y, c.panelY) << c.monitor.width << "x" << c.monitor.height;
        EXPECT_EQ(x, c.x) << c.monitor.width << "x" << c.monitor.height;
        EXPECT_EQ(y, c.y) << c.monitor.width << "x" << c.monitor.height;
        const ScreenBox preview{x, y, c.width, c.height};
        EXPECT_FALSE(overlap(preview, panel));
        EXPECT_TRUE(inside(preview, c.monitor));
        EXPECT_TRUE(inside(panel, c.monitor));
    }
}

}  // namespace
