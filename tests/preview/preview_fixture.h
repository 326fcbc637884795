// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "pose/rig.h"
#include "pose/vec3.h"
#include "preview/preview_window.h"
#include "preview/scene_view.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The real preview window for one test, cleared the way the tick clears it.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        openPreview();
        ASSERT_NE(previewSurface, nullptr) << "no GL window";
    }
    void TearDown() override {
        closePreview();
    }

    static void clearLikeTheTick() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
};

struct Rgb {
    int red, green, blue;
};

// What was drawn, read back from the buffer being drawn into; (0, 0) is the
// bottom left pixel, as in GL.
struct Picture {
    std::vector<std::uint8_t> rgb;

    static Picture read() {
        glFinish();
        Picture picture;
        picture.rgb.resize(std::size_t(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE,
                     picture.rgb.data());
        return picture;
    }

    Rgb at(int x, int y) const {
        const std::uint8_t* p = &rgb[(std::size_t(y) * kWidth + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

inline bool isDark(const Rgb& c) { return c.red < 80 && c.green < 80 && c.blue < 80; }
inline bool isRed(const Rgb& c) { return c.red > 180 && c.green < 80 && c.blue < 80; }
inline bool isWhite(const Rgb& c) { return c.red > 250 && c.green > 250 && c.blue > 250; }
inline bool isGrey(const Rgb& c, int level, int tolerance) {
    return std::abs(c.red - level) <= tolerance && std::abs(c.green - level) <= tolerance &&
           std::abs(c.blue - level) <= tolerance;
}

inline ::testing::AssertionResult pixelIs(bool (*test)(const Rgb&), const char* what, const Rgb& c) {
    if (test(c)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << what << ", got (" << c.red << ", " << c.green << ", " << c.blue << ")";
}

struct ScreenPoint {
    int x, y;
};

// Where the preview shows model point p seen from `distance`: turned by pitch
// about x, then by yaw about y, moved away along -z, then the 90-degree
// perspective of the 800 by 600 window. Worked out here on its own, so a
// wrong camera in the drawing shows up.
inline ScreenPoint project(const SceneView& view, double distance, const Vec3& p) {
    const double kDegree = std::acos(-1.0) / 180.0;
    const double pitch = view.pitch * kDegree;
    const double yaw = view.yaw * kDegree;
    const double y1 = p.y * std::cos(pitch) - p.z * std::sin(pitch);
    const double z1 = p.y * std::sin(pitch) + p.z * std::cos(pitch);
    const double x2 = p.x * std::cos(yaw) + z1 * std::sin(yaw);
    const double z2 = -p.x * std::sin(yaw) + z1 * std::cos(yaw);
    const double depth = distance - z2;
    const double aspect = double(kWidth) / kHeight;
    const double ndcX = x2 / (depth * aspect);
    const double ndcY = y1 / depth;
    return {int(std::floor((ndcX + 1.0) * 0.5 * kWidth)),
            int(std::floor((ndcY + 1.0) * 0.5 * kHeight))};
}

// The view a fresh editing session starts with: TORSO selected, the start
// camera, the earlier frame at half strength, no aids and no walls.
inline SceneView startingView() {
    SceneView view;
    view.selectedLimb = TORSO;
    view.onionOpacity = 1.0f;
    return view;
}

// Drawing solves copies and leaves the document as it is: the tests work out
// where the joints are on their own.
inline void solveEvery(FrameSequence& sequence) {
    for (std::int32_t i = 0; i < sequence.count(); ++i) sequence.solveFrame(i);
}
