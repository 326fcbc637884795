// SPDX-License-Identifier: GPL-3.0-or-later
// Posing goes back and forth between the panel and the preview. Under a
// click-to-focus window manager the click that moves the focus into the
// preview is the first click of the move there: it must act like any other.
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "e2e/preview_driver.h"
#include "e2e/window_manager.h"
#include "gestures/screen_camera.h"
#include "pose/kinematics.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Origin;

// Where the test puts the two windows: side by side, as a person keeps them,
// the preview's picture clear of the panel.
constexpr e2e::Origin kPanelAt{0, 0};
constexpr e2e::Origin kPreviewAt{790, 340};
// Off both windows: the picture is then the plain one, without hover or handles.
constexpr char kPointerAway[] = "1595 995";

bool isRed(const int rgb[3]) { return rgb[0] > 150 && rgb[1] < 100 && rgb[2] < 100; }

// True once the preview's pixel (x, y) is drawn red, waiting up to `timeoutMs`.
bool waitForRed(const Origin& preview, int x, int y, int timeoutMs = 5000) {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        int rgb[3] = {};
        e2e::pixelAt(e2e::grabPreview(preview), x, y, rgb);
        if (isRed(rgb)) return true;
        e2e::pauseMs(100);
    }
    return false;
}

// Moves the framed window to `at` and waits until the window is there.
::testing::AssertionResult place(const std::string& windowId, Origin at) {
    if (!e2e::waitForFrame(windowId)) return ::testing::AssertionFailure() << windowId << " got no frame";
    e2e::run("xdotool windowmove " + windowId + " " + std::to_string(at.x) + " " + std::to_string(at.y));
    for (int waited = 0; waited <= 5000; waited += 50) {
        const Origin now = e2e::windowOrigin(windowId);
        // The frame's border and title bar lie between.
        if (now.x >= at.x && now.x <= at.x + 10 && now.y >= at.y && now.y <= at.y + 40)
            return ::testing::AssertionSuccess();
        e2e::pauseMs(50);
    }
    return ::testing::AssertionFailure() << windowId << " did not move to " << at.x << "," << at.y;
}

// A click in the panel, as when a number is typed there: the panel has the
// focus afterwards, and the pointer is over the panel.
::testing::AssertionResult clickInPanel(const std::string& panelId) {
    const int top = e2e::fixedAreaTop(panelId);
    e2e::movePointer(panelId, e2e::spots::kEntryFile.x, e2e::spots::kEntryFile.y + top);
    e2e::run("xdotool click 1");
    if (!e2e::waitForActiveWindow(panelId)) return ::testing::AssertionFailure() << "the panel did not get the focus";
    return ::testing::AssertionSuccess();
}

// Under openbox: a click in the panel, then one click on a limb in the
// preview selects it (drawn red); another click in the panel, then one drag
// of a limb's end turns the limb (saved, read back).
TEST(FocusClickEndToEndTest, TheClickThatFocusesThePreviewSelectsAndTheDragThatFocusesItTurns) {
    e2e::WindowManager windowManager;
    ASSERT_TRUE(windowManager.start());
    EditorProcess editor;
    const std::string file = editor.workFile("generic.sff");
    saveAnimation(standingSequence({500}), file);
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    ASSERT_TRUE(place(panelId, kPanelAt));
    ASSERT_TRUE(place(previewId, kPreviewAt));
    const Origin preview = e2e::windowOrigin(previewId);
    Frame frame = standingSequence({500}).frameAt(0);
    solvePose(frame);
    const ScreenCamera camera;

    // The left forearm's projected midpoint: not red before, TORSO is selected.
    const Vec3& a = frame.limbs[ARMUPL].position;
    const Vec3& b = frame.limbs[ARMDOWNL].position;
    double mx = 0, my = 0;
    ASSERT_TRUE(camera.project({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, &mx, &my));
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    int before[3] = {};
    e2e::pixelAt(e2e::previewPicture(preview), int(mx), int(my), before);
    ASSERT_FALSE(isRed(before));

    ASSERT_TRUE(clickInPanel(panelId));
    e2e::moveTo(preview, mx, my);
    e2e::run("xdotool click 1");
    // The window manager gave the preview the focus with that click.
    EXPECT_TRUE(e2e::waitForActiveWindow(previewId));
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    EXPECT_TRUE(waitForRed(preview, int(mx), int(my))) << "the click that focused the preview selected nothing";

    // The right forearm's end dragged by a measured offset: it turns, in the
    // start camera's picture plane, by the angle the pointer turns about the elbow.
    double ex = 0, ey = 0, jx = 0, jy = 0;
    ASSERT_TRUE(camera.project(frame.limbs[ARMDOWNR].position, &ex, &ey));
    ASSERT_TRUE(camera.project(frame.limbs[ARMUPR].position, &jx, &jy));
    const int px = int(std::floor(ex)), py = int(std::floor(ey));
    const int dx = -30, dy = -20;
    ASSERT_TRUE(clickInPanel(panelId));
    e2e::moveTo(preview, px, py);
    e2e::run("xdotool mousedown 1");
    EXPECT_TRUE(e2e::waitForActiveWindow(previewId));
    for (int step = 1; step <= 5; ++step) e2e::moveTo(preview, px + dx * step / 5, py + dy * step / 5);
    e2e::run("xdotool mouseup 1");
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    e2e::pressInPreview(previewId, "ctrl+s");

    const float start = frame.limbs[ARMDOWNR].angleXY;
    FrameSequence saved;
    for (int waited = 0; waited < 5000 && (saved.load(file.c_str()) != 0 ||
                                           saved.frameAt(0).limbs[ARMDOWNR].angleXY == start);
         waited += 100)
        e2e::pauseMs(100);
    ASSERT_EQ(saved.load(file.c_str()), 0);
    const double from = std::atan2(-(py + 0.5 - jy), px + 0.5 - jx);
    const double to = std::atan2(-(py + dy + 0.5 - jy), px + dx + 0.5 - jx);
    EXPECT_NEAR(saved.frameAt(0).limbs[ARMDOWNR].angleXY - start, to - from, 0.03)
        << "the drag that focused the preview turned nothing";

    e2e::pressInPreview(previewId, "ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

}  // namespace
