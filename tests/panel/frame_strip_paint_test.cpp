// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/frame_strip_paint.h"
#include "panel_fixture.h"
#include "pose/kinematics.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>

namespace {

struct Picture {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kThumbnailCellWidth, kThumbnailCellHeight);
    ~Picture() { cairo_surface_destroy(surface); }

    void paint(const Frame& frame, const EditorState& view) {
        cairo_t* cr = cairo_create(surface);
        paintThumbnail(cr, frame, 0, false, view);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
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
        if (jointInCell(camera, second.limbs[limb].position, &x2, &y2) && (x - x2) * (x - x2) + (y - y2) * (y - y2) > 36 &&
            other.darkness(x, y) > 200) {
            ++apart;
        }
    }
    EXPECT_GE(checked, 6);
    EXPECT_GE(apart, 1);
    // The figure area's ground is light where no limb passes.
    EXPECT_GT(picture.darkness(kThumbnailFigureLeft + 2, kThumbnailFigureTop + 2), 200);
}

}  // namespace
