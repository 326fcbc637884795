// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window icon's pixels: `height` rows of `width` pixels, 8-bit red, green,
// blue and alpha (not premultiplied), each row `rowBytes` after the one above.
struct IconPicture {
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    const unsigned char* rgba = nullptr;
};
