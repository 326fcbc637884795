// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Where the strip's thumbnails lie: one cell per frame, side by side from x 0.
// The figure keeps the preview's 4:3 shape; the index and interval go below it.
constexpr int kThumbnailCellWidth = 96;
constexpr int kThumbnailFigureWidth = 88;
constexpr int kThumbnailFigureHeight = 66;
// The figure area's corner in its cell.
constexpr int kThumbnailFigureLeft = (kThumbnailCellWidth - kThumbnailFigureWidth) / 2;
constexpr int kThumbnailFigureTop = 4;
constexpr int kThumbnailCellHeight = 100;
// The interval's line under the index: a double-click there edits it in an
// entry this far in from the cell's sides, down to the cell's foot.
constexpr int kThumbnailIntervalTop = kThumbnailFigureTop + kThumbnailFigureHeight + 15;
constexpr int kThumbnailIntervalEntryInset = 8;
constexpr int kThumbnailIntervalEntryTop = kThumbnailCellHeight - 22;
// The strip with its scroll bar; scripts that click the panel count on it.
constexpr int kFrameStripHeight = 120;

struct CellRange {
    std::int32_t first;
    std::int32_t end;   // one past the last; first == end when none
};

// The cells of `count` frames that the span [left, left + width) of the strip
// touches.
CellRange cellsInSpan(double left, double width, std::int32_t count);
// The frame under strip point x, clamped to the frames there are; -1 for none.
std::int32_t cellAt(double x, std::int32_t count);
inline int cellLeft(std::int32_t index) { return int(index) * kThumbnailCellWidth; }
