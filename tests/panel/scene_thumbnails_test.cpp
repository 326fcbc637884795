// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/placement.h"
#include "export/scene_fixtures.h"
#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/frame_strip_paint.h"
#include "panel/strip/thumbnail_framing.h"
#include "pose/kinematics.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The jumping scene with the second figure beside the first, so that both
// show apart; it keeps its jump and its facing.
Scene sideBySide() {
    Scene scene = scene_fixtures::jumpingScene();
    scene.rebuildHierarchy(kLimbParents);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        // The placement is read, changed and put back whole, so whatever else it holds, such as
        // the height of the jump, stays as the fixture set it in every frame.
        Placement p = scene.placementAt(1, i);
        p.x = 2.5f;
        p.z = 0.0f;
        scene.setPlacement(1, i, p);
    }
    return scene;
}

// Owns one image surface, `cells` cells wide and one cell high, from construction to destruction.
// Copying is deleted because two owners would each destroy the same surface.
struct Strip {
    cairo_surface_t* surface;
    explicit Strip(std::int32_t cells)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cells * kThumbnailCellWidth, kThumbnailCellHeight)) {}
    ~Strip() { cairo_surface_destroy(surface); }
    Strip(const Strip&) = delete;
    Strip& operator=(const Strip&) = delete;

    // Draws through a context that lives for this one call; the picture stays in the surface,
    // where hasNear and the byte comparison read it.
    void paint(const Scene& scene, const EditorState& view, const ThumbnailFraming& framing) {
        cairo_t* cr = cairo_create(surface);
        paintSceneStrip(cr, scene, -1, view, framing, 0, cairo_image_surface_get_width(surface));
        cairo_destroy(cr);
        // Cairo asks for a flush before the pixel memory is read directly; without it, drawing
        // still pending might not show in the data.
        cairo_surface_flush(surface);
    }
    // Whether a pixel of the 3 by 3 around (x, y) is near `want`.
    bool hasNear(double x, double y, const Colour& want) const {
        // Reads the memory as it stands, so paint must have run first.
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // The point is cut to whole pixels and the loops do not clip, so it must lie at least one
        // pixel inside the surface. For x = 10.7 the columns looked at are 9 to 11.
        for (int j = int(y) - 1; j <= int(y) + 1; ++j) {
            for (int i = int(x) - 1; i <= int(x) + 1; ++i) {
                // The stride counts bytes, hence the byte pointer. An RGB24 pixel is a 32-bit word
                // in native byte order with red, green and blue in its low 24 bits, so the shifts
                // hold on either endianness.
                const std::uint32_t p = *reinterpret_cast<const std::uint32_t*>(data + j * stride + 4 * i);
                const int r = int((p >> 16) & 0xff), g = int((p >> 8) & 0xff), b = int(p & 0xff);
                // One pixel must match in all three channels at once, each at most 44 away. For a
                // wanted 20, the values 0 to 64 pass.
                if (std::abs(r - want.r) < 45 && std::abs(g - want.g) < 45 && std::abs(b - want.b) < 45) return true;
            }
        }
        return false;
    }
};

// A projected point in the coordinates of the whole strip. `inside` tells whether it fell within
// the figure area of its cell, and stays false when the camera cannot project the point.
struct CellPoint {
    double x, y;
    bool inside;
};

// Where cell `index` shows scene point p through the strip's one framing.
CellPoint inCell(const EditorState& view, const ThumbnailFraming& framing, std::int32_t index, const Vec3& p) {
    ScreenCamera camera = thumbnailCamera(view);
    // The farther of the view's own distance and the framing's counts: a view closer than the
    // framing is pulled back to it, one already farther stays where it is. The points computed
    // here match the painted strip only as long as both choose the camera alike.
    camera.distance = std::max(camera.distance, framing.distance);
    CellPoint point{0, 0, false};
    // Subtracting the target puts the framing's centre at the origin of the camera's space.
    if (!camera.project(p - framing.target, &point.x, &point.y)) return point;
    // Tested before the shift below, while x and y still count from the corner of the figure area.
    // The left and top edges belong to it, the right and bottom ones do not.
    point.inside = point.x >= 0 && point.x < kThumbnailFigureWidth && point.y >= 0 && point.y < kThumbnailFigureHeight;
    point.x += cellLeft(index) + kThumbnailFigureLeft;
    point.y += kThumbnailFigureTop;
    return point;
}

// Solves the pose first and then moves the solved joints to the figure's placement in that frame.
// The work is done on a local frame. Taking the array by reference makes the compiler reject one
// whose length is not kLimbCount.
void placedJoints(const Scene& scene, std::int32_t f, std::int32_t i, Vec3 (&joints)[kLimbCount]) {
    Frame pose = scene.frameAt(f, i);
    solvePose(pose);
    placeJoints(pose, scene.placementAt(f, i), joints);
}

// Every cell shows both figures, each in its colour where its placement
// puts it, through one framing that holds every joint of every frame; so
// the first figure's jump shows as a rise from cell 0 to cell 1.
TEST(SceneThumbnails, EveryCellShowsEveryFigureThroughOneFraming) {
    const Scene scene = sideBySide();
    const struct {
        float yaw, pitch, distance;
    } views[] = {{0, 0, 4}, {30, 10, 3}, {-60, -20, 12}};
    for (const auto& v : views) {
        SCOPED_TRACE("yaw " + std::to_string(v.yaw) + ", distance " + std::to_string(v.distance));
        EditorState view;
        view.yaw = v.yaw;
        view.pitch = v.pitch;
        view.cameraDistance = v.distance;
        // The framing is computed from the scene alone, without the view, so the same one has to
        // hold the joints at each of the three angles and distances.
        const ThumbnailFraming framing = framingOf(scene);
        ASSERT_TRUE(framing.fitted);
        Strip strip(scene.count());
        strip.paint(scene, view, framing);
        for (std::int32_t i = 0; i < scene.count(); ++i) {
            for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
                SCOPED_TRACE("frame " + std::to_string(i) + ", figure " + std::to_string(f));
                Vec3 joints[kLimbCount];
                placedJoints(scene, f, i, joints);
                for (int limb = 0; limb < kLimbCount; ++limb) {
                    EXPECT_TRUE(inCell(view, framing, i, joints[limb]).inside) << kLimbNames[limb];
                }
                // Colour is looked for at the middle of a limb, between its joint and its
                // parent's. A straight limb projects to a straight line, so the projected middle
                // still lies on it.
                for (int limb : {LEGDOWNR, LEGDOWNL, ARMDOWNR}) {
                    const Vec3& a = joints[limb];
                    const Vec3& b = joints[kLimbParents[limb]];
                    const CellPoint m = inCell(view, framing, i, {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
                    // The first figure is expected in near black whatever colour the scene gives
                    // it; the others are expected in their scene colour.
                    const Colour shown = f == 0 ? Colour{20, 20, 20} : scene.colour(f);
                    EXPECT_TRUE(strip.hasNear(m.x, m.y, shown)) << kLimbNames[limb];
                }
            }
        }
    }
    EditorState view;
    const ThumbnailFraming framing = framingOf(scene);
    Vec3 standing[kLimbCount], jumping[kLimbCount];
    placedJoints(scene, 0, 0, standing);
    placedJoints(scene, 0, 1, jumping);
    // Screen y grows downwards, so a higher waist has the smaller y, here by more than two pixels.
    // The cell index shifts x alone, so heights in different cells can be compared.
    EXPECT_LT(inCell(view, framing, 1, jumping[WAIST]).y, inCell(view, framing, 0, standing[WAIST]).y - 2.0);
}

// A lone figure that stays put keeps the preview's camera, so its cells are
// today's pixel for pixel.
TEST(SceneThumbnails, ALoneFigureThatStaysPutKeepsThePreviewsCamera) {
    Scene scene = Scene::ofSequence(scene_fixtures::jumpingScene().poses(0));
    scene.rebuildHierarchy(kLimbParents);
    EXPECT_FALSE(framingOf(scene).fitted);
    EditorState view;
    view.yaw = 20.0f;
    // Both surfaces have the same size and format, hence the same stride, so one byte count serves
    // for both.
    Strip lone(scene.count()), asScene(scene.count());
    cairo_t* cr = cairo_create(lone.surface);
    paintStrip(cr, scene.poses(0), -1, view, 0, scene.count() * kThumbnailCellWidth);
    cairo_destroy(cr);
    cairo_surface_flush(lone.surface);
    asScene.paint(scene, view, framingOf(scene));
    const int bytes = cairo_image_surface_get_stride(lone.surface) * kThumbnailCellHeight;
    // The buffers must be identical byte for byte, with none of the tolerance hasNear gives.
    EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(lone.surface), cairo_image_surface_get_data(asScene.surface),
                             std::size_t(bytes)));
    // Placed anywhere, it is framed.
    scene.setPlacement(0, 2, {0.0f, 0.4f, 0.0f, 0.0f});
    EXPECT_TRUE(framingOf(scene).fitted);
}

}  // namespace
