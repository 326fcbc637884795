// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/editor_process.h"
#include "pose/kinematics.h"
#include "posing/screen_camera.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using e2e::EditorProcess;

// Off both windows: the picture is then the plain one, without hover or handles.
constexpr char kPointerAway[] = "1590 990";

// Drives the real editor through xdotool and judges it by the pixels it shows and the file it
// saves. The tests ask where the preview window sits on the screen, add that origin to window
// pixels to place the pointer, and then read back a picture or the animation file. The spots to
// click and drag come from solving the same standing pose here and projecting it with a
// ScreenCamera in its start state, so they fit just as long as the editor's view has not been
// moved.
struct Origin {
    int x = 0;
    int y = 0;
};

// Picks the two corner lines out of xwininfo's report. Each label is 22 characters long, so atoi
// starts right behind the colon and skips the blanks before the number. If no such line turns up,
// the origin stays 0, 0 and nothing fails here.
Origin windowOrigin(const std::string& windowId) {
    Origin origin;
    std::istringstream info(e2e::commandOutput("xwininfo -id " + windowId + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        const size_t x = line.find("Absolute upper-left X:");
        const size_t y = line.find("Absolute upper-left Y:");
        if (x != std::string::npos) origin.x = std::atoi(line.c_str() + x + 22);
        if (y != std::string::npos) origin.y = std::atoi(line.c_str() + y + 22);
    }
    return origin;
}

// The preview's 800 by 600 pixels as a binary PPM, once drawing has settled.
std::string previewPicture(const Origin& at) {
    e2e::pauseMs(400);
    return e2e::commandOutput(e2e::buildDir() + "/tests/grab_picture " + std::to_string(at.x) + " " +
                              std::to_string(at.y) + " 800 600");
}

// The colour of window pixel (x, y) in such a picture.
void pixelAt(const std::string& ppm, int x, int y, int rgb[3]) {
    // The header is "P6\n800 600\n255\n".
    std::size_t at = 0;
    for (int newlines = 0; newlines < 3 && at < ppm.size(); ++at) {
        if (ppm[at] == '\n') ++newlines;
    }
    // The loop leaves `at` just behind the third newline, 15 bytes in for this header. Pixel (10,
    // 2) then starts at 15 + (2 * 800 + 10) * 3 = 4845.
    const std::size_t offset = at + (std::size_t(y) * 800 + std::size_t(x)) * 3;
    // The cast keeps bytes above 127 positive where char is signed. Past the end of a short
    // picture a channel reads -1, which no real pixel can give.
    for (int c = 0; c < 3; ++c) rgb[c] = offset + c < ppm.size() ? static_cast<unsigned char>(ppm[offset + c]) : -1;
}

// Takes window coordinates. Floor picks the pixel that holds the point, so 12.7 becomes 12.
void moveTo(const Origin& at, double x, double y) {
    e2e::run("xdotool mousemove " + std::to_string(at.x + int(std::floor(x))) + " " +
             std::to_string(at.y + int(std::floor(y))));
    e2e::pauseMs(100);
}

void pressInPreview(const std::string& previewId, const std::string& keys) {
    e2e::run("xdotool windowfocus --sync " + previewId);
    e2e::pauseMs(200);
    e2e::run("xdotool key --delay 80 " + keys);
    e2e::pauseMs(300);
}

// The pose the tests save to disk, solved here too so that its limb positions can be projected.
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
    const Origin preview = windowOrigin(previewId);
    const Frame frame = solvedStanding();
    const ScreenCamera camera;
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);

    // A click at the left forearm's projected midpoint selects it: drawn red.
    const Vec3& a = frame.limbs[ARMUPL].position;
    // A limb's position is its far end: the upper arm's is the elbow and the forearm's is its own
    // tip, so the point halfway between them lies on the forearm.
    const Vec3& b = frame.limbs[ARMDOWNL].position;
    double mx = 0, my = 0;
    ASSERT_TRUE(camera.project({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, &mx, &my));
    moveTo(preview, mx, my);
    e2e::run("xdotool click 1");
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    int rgb[3] = {};
    pixelAt(previewPicture(preview), int(mx), int(my), rgb);
    EXPECT_GT(rgb[0], 150);
    EXPECT_LT(rgb[1], 100);
    EXPECT_LT(rgb[2], 100);

    // A drag of the right forearm's end by a measured offset turns it, in the
    // start camera's picture plane, by the angle the pointer turns about the elbow.
    double ex = 0, ey = 0, jx = 0, jy = 0;
    ASSERT_TRUE(camera.project(frame.limbs[ARMDOWNR].position, &ex, &ey));
    ASSERT_TRUE(camera.project(frame.limbs[ARMUPR].position, &jx, &jy));
    // Whole pixels, so that the press, the moves and the expected angles below all start from the
    // same spot.
    const int px = int(std::floor(ex)), py = int(std::floor(ey));
    const int dx = -30, dy = -20;
    moveTo(preview, px, py);
    e2e::run("xdotool mousedown 1");
    e2e::pauseMs(150);
    // Moves by (-6, -4) each time without rounding and ends exactly at (px - 30, py - 20).
    for (int step = 1; step <= 5; ++step) moveTo(preview, px + dx * step / 5, py + dy * step / 5);
    e2e::run("xdotool mouseup 1");
    e2e::pauseMs(150);
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    pressInPreview(previewId, "ctrl+s");

    FrameSequence saved;
    // Polls for up to 5 s until the file holds another angle than the one it started with. A load
    // that fails ends the wait as well; the load after the loop then decides.
    for (int waited = 0; waited < 5000 && saved.load(file.c_str()) == 0 &&
                         saved.frameAt(0).limbs[ARMDOWNR].angleXY == frame.limbs[ARMDOWNR].angleXY;
         waited += 200)
        e2e::pauseMs(200);
    ASSERT_EQ(saved.load(file.c_str()), 0);
    // Window y grows downwards, hence the minus: angles count anticlockwise. The 0.5 takes the
    // centre of the pointer's pixel.
    const double from = std::atan2(-(py + 0.5 - jy), px + 0.5 - jx);
    const double to = std::atan2(-(py + dy + 0.5 - jy), px + dx + 0.5 - jx);
    // The pointer's pixel is about 1 / 40 of the forearm's length on the window.
    EXPECT_NEAR(saved.frameAt(0).limbs[ARMDOWNR].angleXY - frame.limbs[ARMDOWNR].angleXY, to - from, 0.03);
    // The drag may turn the forearm in the picture plane and nothing else: its other angle and the
    // upper arm must stay as they were.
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
    // Without this check an editor that ignored the wheel and the drag would pass the comparison
    // below.
    ASSERT_NE(previewPicture(preview), start);
    pressInPreview(previewId, "0");
    // The start picture was taken with the pointer away, and the two are compared byte for byte.
    e2e::run(std::string("xdotool mousemove ") + kPointerAway);
    EXPECT_EQ(previewPicture(preview), start);

    pressInPreview(previewId, "ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
}

}  // namespace
