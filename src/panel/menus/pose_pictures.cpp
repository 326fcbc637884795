// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/pose_pictures.h"

#include "gestures/screen_camera.h"
#include "panel/strip/frame_strip_paint.h"

#include <cairo.h>

#include <cstdint>

GdkPixbuf* posePicture(const Frame& pose) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPosePictureWidth, kPosePictureHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    // Turned a little, so that arms and legs reaching forward show; far
    // enough for a figure with its arms up.
    ScreenCamera camera;
    camera.yaw = -30.0;
    camera.pitch = 10.0;
    camera.distance = 3.6;
    camera.width = kPosePictureWidth;
    camera.height = kPosePictureHeight;
    paintPoseFigure(cr, pose, camera);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kPosePictureWidth, kPosePictureHeight);
    const unsigned char* from = cairo_image_surface_get_data(surface);
    const int fromStride = cairo_image_surface_get_stride(surface);
    guchar* to = gdk_pixbuf_get_pixels(picture);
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
