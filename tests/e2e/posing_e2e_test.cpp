// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/editor_process.h"
#include "e2e/preview_driver.h"
#include "gestures/screen_camera.h"
#include "pose/kinematics.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using e2e::EditorProcess;
using e2e::moveTo;
using e2e::Origin;
using e2e::pixelAt;
using e2e::pressInPreview;
using e2e::previewPicture;
using e2e::windowOrigin;

// Off both windows: the picture is then the plain one, without hover or handles.
constexpr char kPointerAway[] = "1590 990";

// The positions solvePose fills in are what the tests project to window pixels, and the same
// frame's angles are the baseline for the saved file.
Frame solvedStanding() {
    Frame frame = standingSequence({500}).frameAt(0);
    solvePose(frame);
    return frame;
}

TEST(PosingEndToEndTest, ClickSelectsDragPosesAndTheSavedFileCarriesIt) {
    EditorProcess editor;
    const std::string file = editor.workFile("generic.sff");
    saveAnimation(standingSequence({500}), file);
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    // Read once: later pointer moves and picture grabs are offsets from this origin, so the window
    // has to stay where it is.
    const Origin preview = windowOrigin(previewId);
    const Frame frame = solvedStanding();
    const ScreenCamera camera;
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);

    // A click at the left forearm's projected midpoint selects it: drawn red.
    const Vec3& a = frame.limbs[ARMUPL].position;
    // A limb's position is its far end, so the forearm runs from the upper arm's position, the
    // elbow, to its own.
    const Vec3& b = frame.limbs[ARMDOWNL].position;
    double mx = 0, my = 0;
    ASSERT_TRUE(camera.project({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, &mx, &my));
    moveTo(preview, mx, my);
    e2e::run("xdotool click 1");
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    int rgb[3] = {};
    pixelAt(previewPicture(preview), int(mx), int(my), rgb);
    // pixelAt gives -1 outside the picture, which would satisfy the two upper bounds below; this
    // lower bound rejects it.
    EXPECT_GT(rgb[0], 150);
    EXPECT_LT(rgb[1], 100);
    EXPECT_LT(rgb[2], 100);

    // A drag of the right forearm's end by a measured offset turns it, in the
    // start camera's picture plane, by the angle the pointer turns about the elbow.
    double ex = 0, ey = 0, jx = 0, jy = 0;
    ASSERT_TRUE(camera.project(frame.limbs[ARMDOWNR].position, &ex, &ey));
    ASSERT_TRUE(camera.project(frame.limbs[ARMUPR].position, &jx, &jy));
    // Whole pixels, so that the angles computed later start from exactly the pixel the pointer was
    // put on.
    const int px = int(std::floor(ex)), py = int(std::floor(ey));
    const int dx = -30, dy = -20;
    moveTo(preview, px, py);
    e2e::run("xdotool mousedown 1");
    e2e::pauseMs(150);
    // Moves in fifths with the button held: offsets (-6, -4), (-12, -8) and so on. Multiplying
    // before dividing makes the last one exactly (-30, -20).
    for (int step = 1; step <= 5; ++step) moveTo(preview, px + dx * step / 5, py + dy * step / 5);
    e2e::run("xdotool mouseup 1");
    e2e::pauseMs(150);
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    pressInPreview(previewId, "ctrl+s");

    FrameSequence saved;
    // The file exists from the start, so only a changed angle shows that the save has arrived; the
    // wait is at most 25 pauses of 200 ms.
    for (int waited = 0; waited < 5000 && saved.load(file.c_str()) == 0 &&
                         saved.frameAt(0).limbs[ARMDOWNR].angleXY == frame.limbs[ARMDOWNR].angleXY;
         waited += 200)
        e2e::pauseMs(200);
    ASSERT_EQ(saved.load(file.c_str()), 0);
    // Window y grows downwards, hence the minus; 0.5 takes the pixel's centre. With the elbow at
    // (400.5, 300.5) and the pointer at (440, 300), this is 0, and after the drag to (410, 280) it
    // is atan2(20, 10), about 1.107.
    const double from = std::atan2(-(py + 0.5 - jy), px + 0.5 - jx);
    const double to = std::atan2(-(py + dy + 0.5 - jy), px + dx + 0.5 - jx);
    // The pointer's pixel is about 1 / 40 of the forearm's length on the window.
    EXPECT_NEAR(saved.frameAt(0).limbs[ARMDOWNR].angleXY - frame.limbs[ARMDOWNR].angleXY, to - from, 0.03);
    // The drag may turn only the grabbed forearm, and only in the picture plane.
    EXPECT_FLOAT_EQ(saved.frameAt(0).limbs[ARMDOWNR].angleYZ, frame.limbs[ARMDOWNR].angleYZ);
    EXPECT_FLOAT_EQ(saved.frameAt(0).limbs[ARMUPR].angleXY, frame.limbs[ARMUPR].angleXY);

    pressInPreview(previewId, "ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

TEST(PosingEndToEndTest, WheelThenZeroRestoresTheStartPicture) {
    EditorProcess editor;
    saveAnimation(standingSequence({500}), editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Origin preview = windowOrigin(previewId);
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    const std::string start = previewPicture(preview);

    moveTo(preview, 60, 60);
    for (int i = 0; i < 3; ++i) e2e::run("xdotool click 4");
    // Orbiting over empty space changes the picture too.
    e2e::run("xdotool mousedown 1");
    moveTo(preview, 90, 70);
    e2e::run("xdotool mouseup 1");
    // Without this check the final comparison would also pass if neither wheel nor drag had done
    // anything.
    ASSERT_NE(previewPicture(preview), start);
    pressInPreview(previewId, "0");
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    // Compares whole pictures, so one differing pixel fails; the pointer is away for both.
    EXPECT_EQ(previewPicture(preview), start);

    pressInPreview(previewId, "ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

}  // namespace
