// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "anim/scene.h"
#include "export/export_view.h"
#include "export/picture.h"
#include "pose/frame.h"

#include <cstdint>
#include <vector>

// Draws poses with the preview's drawing code into an offscreen OpenGL
// context: EGL on Mesa's surfaceless platform with a pbuffer, so no display
// is needed, drawing into a framebuffer object as the preview does. The picture is the one the preview shows at playback with the
// same camera and size, except that no limb is highlighted.
//
// The context is current on the calling thread from open to close; the head
// sphere's display list is made anew in it, and forgotten again at close, as
// display lists belong to one context.
struct OffscreenRenderer {
    // 0, or -1 with the reason (kExportNoSurfacelessEgl and the other EGL
    // codes, kExportPictureSizeOutOfRange for a size the driver cannot offer,
    // or kExportNoMemoryForPicture when the context or the pictures' buffers
    // would not fit in memory).
    int open(std::int32_t width, std::int32_t height, Outcome* status);
    void close();
    ~OffscreenRenderer() { close(); }

    // Clears, draws `pose` (joints solved) as playback draws it, preceded by
    // the box around its joints when view.environment is set, and reads the
    // picture back at the size opened (view's own size is not read).
    void draw(const Frame& pose, const ExportView& view, RgbPicture& picture);
    // The same for `count` figures, each in its colour, their joints where
    // the scene puts them; the box, when asked for, is around all of them.
    void draw(const Frame* poses, const Colour* colours, std::int32_t count, const ExportView& view,
              RgbPicture& picture);

    void* display = nullptr;   // EGLDisplay
    void* context = nullptr;   // EGLContext
    void* surface = nullptr;   // EGLSurface
    unsigned framebuffer = 0;    // GLuint names in the context
    unsigned colourBuffer = 0;
    unsigned depthBuffer = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

private:
    std::vector<std::uint8_t> rows;   // as GL reads them, bottom row first
};
