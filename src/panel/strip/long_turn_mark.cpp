// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/long_turn_mark.h"

#include "panel/strip/frame_strip_layout.h"

namespace {

// Places a warning triangle by the strip's layout constants and cellLeft, so it moves with its
// cell, and draws it and its exclamation mark as plain fills inside one saved Cairo state.
constexpr double kMarkSize = 13.0;
constexpr double kMarkInset = 2.0;

}  // namespace

void paintLongTurnMark(cairo_t* cr, std::int32_t index) {
    const double right = cellLeft(index) + kThumbnailFigureLeft + kThumbnailFigureWidth - kMarkInset;
    const double top = kThumbnailFigureTop + kMarkInset;
    const double middle = right - kMarkSize / 2.0;
    cairo_save(cr);
    // cairo_save does not put the current path aside, so a path left by the caller would be filled
    // along with the triangle.
    cairo_new_path(cr);
    cairo_move_to(cr, middle, top);
    cairo_line_to(cr, right, top + kMarkSize);
    cairo_line_to(cr, right - kMarkSize, top + kMarkSize);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.38, 0.0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_rectangle(cr, middle - 1.0, top + 4.0, 2.0, 5.0);
    // The bar spans top + 4 to top + 9 and the dot top + 10 to top + 12, one unit above the base
    // at top + 13.
    cairo_rectangle(cr, middle - 1.0, top + 10.0, 2.0, 2.0);
    cairo_fill(cr);
    cairo_restore(cr);
}
