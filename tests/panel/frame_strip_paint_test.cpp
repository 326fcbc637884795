// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/frame_strip_paint.h"
#include "panel_fixture.h"
#include "pose/kinematics.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace {

struct Picture {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kThumbnailCellWidth, kThumbnailCellHeight);
    ~Picture() { cairo_surface_destroy(surface); }

    void paint(const Frame& frame, const EditorState& view, CellMark mark = CellMark::Plain, bool focused = false) {
        cairo_t* cr = cairo_create(surface);
        paintThumbnail(cr, frame, 0, mark, focused, view);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    std::uint32_t pixel(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface) + 4 * x) &
               0xffffff;
    }
    // The darkest green of the box [x0, x1) by [y0, y1).
    int darkestIn(int x0, int y0, int x1, int y1) const {
        int darkest = 255;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) darkest = std::min(darkest, int((pixel(x, y) >> 8) & 0xff));
        }
        return darkest;
    }
    int lightestIn(int x0, int y0, int x1, int y1) const {
        int lightest = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) lightest = std::max(lightest, int((pixel(x, y) >> 8) & 0xff));
        }
        return lightest;
    }
    // The darkest pixel of the 3 by 3 around (x, y), so that a line through
    // the point counts however it is smoothed.
    int darkness(double x, double y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        int darkest = 255;
        for (int j = int(y) - 1; j <= int(y) + 1; ++j) {
            for (int i = int(x) - 1; i <= int(x) + 1; ++i) {
                if (i < 0 || j < 0 || i >= kThumbnailCellWidth || j >= kThumbnailCellHeight) continue;
                const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + j * stride + 4 * i);
                const int green = int((pixel >> 8) & 0xff);
                if (green < darkest) darkest = green;
            }
        }
        return darkest;
    }
};

// Moves the projected point from figure to cell coordinates. It is false when the camera cannot
// project the joint and when the point falls outside the figure area; in the second case x and y
// have been changed all the same.
bool jointInCell(const ScreenCamera& camera, const Vec3& joint, double* x, double* y) {
    if (!camera.project(joint, x, y)) return false;
    *x += kThumbnailFigureLeft;
    *y += kThumbnailFigureTop;
    return *x >= kThumbnailFigureLeft && *x < kThumbnailFigureLeft + kThumbnailFigureWidth &&
           *y >= kThumbnailFigureTop && *y < kThumbnailFigureTop + kThumbnailFigureHeight;
}

// Each joint the preview's camera puts inside the thumbnail is dark there;
// a pose turned elsewhere leaves that point light.
TEST(FrameStripPaint, AThumbnailShowsTheFramesPoseThroughThePreviewsCamera) {
    FrameSequence sequence = standingSequence({500, 500});
    sequence.adjustLimb(1, ARMUPR, 1.5f, 0.0f, 0.0f, 0.0f, 1);
    EditorState view;
    view.yaw = 30.0f;
    view.pitch = 10.0f;
    view.cameraDistance = 3.0f;
    const ScreenCamera camera = thumbnailCamera(view);
    Frame first = sequence.frameAt(0);
    Frame second = sequence.frameAt(1);
    // The positions read below, like the painted limbs, come from the solved pose, so both frames
    // are solved first.
    solvePose(first);
    solvePose(second);

    Picture picture, other;
    picture.paint(first, view);
    other.paint(second, view);
    int checked = 0, apart = 0;
    for (int limb = 1; limb < kLimbCount; ++limb) {
        SCOPED_TRACE(limb);
        double x, y;
        if (!jointInCell(camera, first.limbs[limb].position, &x, &y)) continue;
        EXPECT_LT(picture.darkness(x, y), 80);
        ++checked;
        double x2, y2;
        // A squared distance over 36 means the joint moved more than 6 pixels, well clear of the 3
        // by 3 patch. A move of (5, 4) gives 41 and counts; (4, 4) gives 32 and does not.
        if (jointInCell(camera, second.limbs[limb].position, &x2, &y2) && (x - x2) * (x - x2) + (y - y2) * (y - y2) > 36 &&
            other.darkness(x, y) > 200) {
            ++apart;
        }
    }
    // Joints outside the cell are skipped above, so these two minimums keep the test from passing
    // with hardly anything compared.
    EXPECT_GE(checked, 6);
    EXPECT_GE(apart, 1);
    // The figure area's ground is light where no limb passes.
    EXPECT_GT(picture.darkness(kThumbnailFigureLeft + 2, kThumbnailFigureTop + 2), 200);
}

// The line of the index, where the easing's wave goes left of the number and
// the frequency right of it.
constexpr int kIndexLineTop = kThumbnailFigureTop + kThumbnailFigureHeight + 1;
constexpr int kIndexLineBottom = kThumbnailFigureTop + kThumbnailFigureHeight + 14;

Frame timed(std::int32_t frequency, std::uint8_t easing) {
    Frame frame = standingSequence({500}).frameAt(0);
    frame.frequency = frequency;
    frame.easing = easing;
    return frame;
}

TEST(FrameStripPaint, SinusEasingHasAWaveLeftOfTheIndexAndLinearNone) {
    EditorState view;
    Picture linear, sinus;
    linear.paint(timed(1, LINEAR), view);
    sinus.paint(timed(1, SINUS), view);
    EXPECT_GT(linear.darkestIn(2, kIndexLineTop, 24, kIndexLineBottom), 180);
    EXPECT_LT(sinus.darkestIn(2, kIndexLineTop, 24, kIndexLineBottom), 100);
    // Left and right of the wave's middle it lies above and below.
    EXPECT_LT(sinus.darkestIn(7, kIndexLineTop, 12, kIndexLineBottom - 7), 140);
    EXPECT_LT(sinus.darkestIn(14, kIndexLineBottom - 8, 19, kIndexLineBottom), 140);
}

TEST(FrameStripPaint, AFrequencyOtherThanOneShowsRightOfTheIndex) {
    EditorState view;
    Picture once, thrice;
    once.paint(timed(1, LINEAR), view);
    thrice.paint(timed(3, LINEAR), view);
    const int right = kThumbnailCellWidth - 2;
    const int left = kThumbnailCellWidth - 28;
    EXPECT_GT(once.darkestIn(left, kIndexLineTop, right, kIndexLineBottom), 180);
    EXPECT_LT(thrice.darkestIn(left, kIndexLineTop, right, kIndexLineBottom), 100);
    // The index itself is where it was.
    EXPECT_EQ(once.darkestIn(40, kIndexLineTop, 56, kIndexLineBottom),
              thrice.darkestIn(40, kIndexLineTop, 56, kIndexLineBottom));
}

TEST(FrameStripPaint, SelectedCellsAreMarkedApartFromTheCurrentOneAndThePlainOnes) {
    EditorState view;
    const Frame frame = timed(1, LINEAR);
    Picture plain, selected, current;
    plain.paint(frame, view, CellMark::Plain);
    selected.paint(frame, view, CellMark::Selected);
    current.paint(frame, view, CellMark::Current);
    // The cell's margin, left of the figure area.
    const std::uint32_t p = plain.pixel(2, 40), s = selected.pixel(2, 40), c = current.pixel(2, 40);
    EXPECT_NE(p, s);
    EXPECT_NE(s, c);
    EXPECT_NE(p, c);
    // Selected is a blue, lighter than the current's.
    EXPECT_GT(int(s & 0xff), int((s >> 16) & 0xff) + 40);
    EXPECT_GT(int((s >> 8) & 0xff), int((c >> 8) & 0xff) + 40);
}

TEST(FrameStripPaint, TheFocusIsADashedFrameInsideTheCurrentCell) {
    EditorState view;
    const Frame frame = timed(1, LINEAR);
    Picture shown, focused;
    shown.paint(frame, view, CellMark::Current, false);
    focused.paint(frame, view, CellMark::Current, true);
    // Along the left edge: the plain blue, or blue and white dashes.
    EXPECT_LT(shown.lightestIn(1, 10, 2, 40), 160);
    EXPECT_GT(focused.lightestIn(1, 10, 2, 40), 230);
    EXPECT_LT(focused.darkestIn(1, 10, 2, 40), 160);
    EXPECT_EQ(shown.pixel(40, 40), focused.pixel(40, 40));
}

}  // namespace
