// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/pose_pictures.h"

#include "gestures/screen_camera.h"
#include "panel/strip/frame_strip_paint.h"
#include "pose/kinematics.h"
#include "pose/rig.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Draws a pose with cairo into an off-screen surface and copies it into a pixbuf the caller owns.
// The pose is solved first, because the framing works from limb positions. Their bounding box
// gives the centre, and a search over the camera's distance finds the nearest view holding every
// collected point. Surface and pixbuf order their bytes differently, so the last step moves the
// pixels one by one.
GdkPixbuf* posePicture(const Frame& pose) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPosePictureWidth, kPosePictureHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    // Turned a little, so that arms and legs reaching forward show, and
    // looking at the middle of the figure from as near as lets all of it,
    // the head's ball too, show.
    Frame solved = pose;
    solvePose(solved);
    std::vector<Vec3> points;
    for (int limb = ORIGIN; limb < kLimbCount; ++limb) points.push_back(solved.limbs[limb].position);
    Vec3 up = solved.limbs[NECK].position - solved.limbs[TORSO].position;
    normalize(up);
    Vec3 head = up * float(kHeadRadius);
    head += solved.limbs[NECK].position;
    const float r = float(kHeadRadius);
    // The head is a ball around a centre one radius beyond the neck, along the line from torso to
    // neck; its six axis ends stand for it in the box and the fit.
    for (const Vec3& side : {Vec3{r, 0, 0}, Vec3{0, r, 0}, Vec3{0, 0, r}}) {
        Vec3 out = head;
        out += side;
        points.push_back(out);
        points.push_back(head - side);
    }
    Vec3 low = points.front();
    Vec3 high = low;
    for (const Vec3& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Vec3 centre{(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f, (low.z + high.z) / 2.0f};
    ScreenCamera camera;
    camera.yaw = -30.0;
    camera.pitch = 10.0;
    camera.width = kPosePictureWidth;
    camera.height = kPosePictureHeight;
    const auto fits = [&](double distance) {
        camera.distance = distance;
        for (const Vec3& p : points) {
            double x, y;
            if (!camera.project(p - centre, &x, &y)) return false;
            // One pixel stays free at each edge, so x must lie in 1 to 29 and y in 1 to 39.
            if (x < 1.0 || y < 1.0 || x > kPosePictureWidth - 1.0 || y > kPosePictureHeight - 1.0) return false;
        }
        return true;
    };
    double near = 0.0, far = 100.0;
    // Each step halves the gap: 50 is tried first, then 25 if that fits or 75 if not. Thirty steps
    // bring 100 down to about 0.0000001. The distance 100 itself is taken to fit without a test.
    for (int step = 0; step < 30; ++step) {
        const double middle = (near + far) / 2.0;
        (fits(middle) ? far : near) = middle;
    }
    // The last distance tried may be one that did not fit, so the camera is set back to the
    // nearest that did.
    camera.distance = far;
    paintPoseFigure(cr, solved, centre, camera);
    cairo_destroy(cr);
    // Cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);

    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kPosePictureWidth, kPosePictureHeight);
    const unsigned char* from = cairo_image_surface_get_data(surface);
    const int fromStride = cairo_image_surface_get_stride(surface);
    guchar* to = gdk_pixbuf_get_pixels(picture);
    // Rows may be padded beyond their 90 bytes of colour, so offsets go by the stride.
    const int toStride = gdk_pixbuf_get_rowstride(picture);
    for (int y = 0; y < kPosePictureHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
        for (int x = 0; x < kPosePictureWidth; ++x) {
            // RGB24 keeps a pixel as 0x00RRGGBB in the machine's own order.
            to[y * toStride + 3 * x] = guchar(row[x] >> 16);
            to[y * toStride + 3 * x + 1] = guchar(row[x] >> 8);
            to[y * toStride + 3 * x + 2] = guchar(row[x]);
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}
