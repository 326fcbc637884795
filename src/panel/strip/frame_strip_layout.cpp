// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/frame_strip_layout.h"

#include <cmath>

// Turns pixels along the strip into frame numbers, for painting and for clicks. From 90, a span
// 100 wide touches cells 0 and 1, so {0, 2}. Negated comparisons send NaN to a bound before the
// cast.
CellRange cellsInSpan(double left, double width, std::int32_t count) {
    if (count <= 0 || !(width > 0.0)) return {0, 0};
    double first = std::floor(left / kThumbnailCellWidth);
    double end = std::ceil((left + width) / kThumbnailCellWidth);
    if (!(first >= 0.0)) first = 0.0;
    if (!(end <= count)) end = count;
    if (first > end) first = end;
    return {std::int32_t(first), std::int32_t(end)};
}

std::int32_t cellAt(double x, std::int32_t count) {
    if (count <= 0) return -1;
    const double cell = std::floor(x / kThumbnailCellWidth);
    if (!(cell >= 0.0)) return 0;
    return cell >= count ? count - 1 : std::int32_t(cell);
}
