// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An exported picture: 8-bit red, green and blue per pixel, rows from the top.
struct RgbPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgb;
    // One opacity byte per pixel (0 the background, 255 opaque), or empty
    // for a picture without transparency.
    std::vector<std::uint8_t> alpha;

    const std::uint8_t* pixel(std::int32_t x, std::int32_t y) const {
        return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
    }
    bool operator==(const RgbPicture& other) const {
        return width == other.width && height == other.height && rgb == other.rgb && alpha == other.alpha;
    }
    bool operator!=(const RgbPicture& other) const { return !(*this == other); }
};
