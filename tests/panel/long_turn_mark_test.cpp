// SPDX-License-Identifier: GPL-3.0-or-later
// The strip marks the thumbnail of a frame whose transition turns a limb or
// a facing the long way round, and no other.

#include "anim/scene.h"
#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/frame_strip_paint.h"
#include "panel/strip/thumbnail_framing.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

Frame armAt(double tenths) {
    Frame frame = standingFrame();
    const float angle = static_cast<float>(tenths * std::acos(-1.0) / 1800.0);
    adjustLimb(frame, ARMUPR, angle - frame.limbs[ARMUPR].angleXY, 0.0f, 0.0f, 0.0f, 1);
    return frame;
}

bool isWarning(int r, int g, int b) { return r > 150 && r > g + 50 && g > b + 40 && b < 80; }

// The warning pixels of each cell of the strip painted whole.
std::vector<int> warningPixelsPerCell(const Scene& scene, bool asScene) {
    const int width = scene.count() * kThumbnailCellWidth;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kThumbnailCellHeight);
    cairo_t* cr = cairo_create(surface);
    EditorState view;
    view.reset(nullptr);
    if (asScene) {
        paintSceneStrip(cr, scene, 0, view, framingOf(scene), 0, width);
    } else {
        paintStrip(cr, scene.poses(0), 0, view, 0, width);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<int> counts(std::size_t(scene.count()), 0);
    for (int y = 0; y < kThumbnailCellHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
            if (isWarning(int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff))) {
                ++counts[std::size_t(x / kThumbnailCellWidth)];
            }
        }
    }
    cairo_surface_destroy(surface);
    return counts;
}

// The arm down, typed up and out as 1350 (the long way from down), held,
// then down again (the long way back).
TEST(LongTurnMark, MarksTheFramesWhoseTransitionTurnsTheLongWay) {
    FrameSequence poses;
    poses.assignAll({armAt(-900), armAt(-900), armAt(1350), armAt(1350), armAt(-900)});
    Scene scene = Scene::ofSequence(poses);
    const std::vector<bool> marked = {false, true, false, true, false};
    for (const bool asScene : {true, false}) {
        SCOPED_TRACE(asScene);
        const std::vector<int> counts = warningPixelsPerCell(scene, asScene);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (marked[i]) {
                EXPECT_GT(counts[i], 20) << i;
            } else {
                EXPECT_EQ(counts[i], 0) << i;
            }
        }
    }

    // The same pose typed as -2250 turns the short way: no mark.
    poses.assignAll({armAt(-900), armAt(-900), armAt(-2250), armAt(-2250), armAt(-900)});
    for (const int count : warningPixelsPerCell(Scene::ofSequence(poses), true)) EXPECT_EQ(count, 0);
}

// A second figure that turns about itself the long way marks the frame too.
TEST(LongTurnMark, AnyFiguresFacingMarksTheFrame) {
    FrameSequence poses;
    poses.assignAll({standingFrame(), standingFrame(), standingFrame()});
    Scene scene = Scene::ofSequence(poses);
    ASSERT_EQ(scene.addCopyOf(0), 1);
    Placement turned = scene.placementAt(1, 2);
    turned.facing = -3.5f;
    scene.setPlacement(1, 2, turned);
    const std::vector<int> counts = warningPixelsPerCell(scene, true);
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[1], 20);
    EXPECT_EQ(counts[2], 0);
}

}  // namespace
