// SPDX-License-Identifier: GPL-3.0-or-later
// The frame strip: the time to draw the thumbnails in view, scrolled to the
// middle of a 10- and a 100 000-frame document. Goal: the same time at both
// sizes, since only the cells in view are drawn.

#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/frame_strip_paint.h"
#include "pose/standing_pose.h"

#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kViewWidth = 800;

void BM_DrawVisibleStrip(benchmark::State& state) {
    FrameSequence document;
    Frame frame = standingFrame();
    frame.interval = 500;
    document.assignAll(FrameList(std::size_t(state.range(0)), frame));
    document.rebuildHierarchy(kLimbParents);
    const EditorState view;
    // As wide as the window; the cells lie at their place in the whole strip.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kViewWidth, kThumbnailCellHeight);
    const double left = document.count() > 10 ? cellLeft(document.count() / 2) : 0.0;
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_translate(cr, -left, 0);
        paintStrip(cr, document, document.count() / 2, view, left, kViewWidth);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawVisibleStrip)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
