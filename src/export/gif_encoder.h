// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/gif_palette.h"
#include "export/output_file.h"
#include "export/picture.h"

#include <cstdint>
#include <vector>

struct GifFileType;
struct GifColorType;

// An animated GIF89a written picture by picture. Every picture is one GIF
// frame that stores only the rectangle in which it differs from what the
// frames before it left on the screen (nothing is disposed); a picture equal
// to the last is stored as a 1 by 1 rectangle of the unchanged pixel.
//
// Colours are exact while a frame's rectangle has at most 256 of them: the
// global table holds the first picture's colours, its free entries filled
// with the grey levels it lacks (the figure and its box are drawn in greys),
// and a frame with a colour outside it brings a local table of its own
// colours. Only a rectangle of more than 256 colours is reduced, by median
// cut.
//
// A picture with an alpha channel is stored whole instead, over a cleared
// screen, its pixels under half opacity as the frame's transparent index;
// an opaque pure white pixel becomes (254, 254, 254) so that it keeps a
// colour of its own.
struct GifEncoder {
    // `plays`: how many times viewers play the animation; 0 for forever.
    int open(OutputFile& file, std::int32_t width, std::int32_t height, std::int32_t plays,
             Outcome* status);
    // Adds `picture`, of the opened size, shown for `delay` hundredths of a
    // second.
    int add(const RgbPicture& picture, std::int32_t delay, Outcome* status);
    // Writes the trailer; the file is then complete (not yet committed).
    int finish(Outcome* status);
    ~GifEncoder();

    struct Area {
        std::int32_t left = 0, top = 0, width = 0, height = 0;
    };

private:
    // Each fills `indices` for the area; false (or 0) when it cannot.
    bool indexWithGlobal(const RgbPicture& picture, const Area& area);
    bool indexWithOwnColours(const RgbPicture& picture, const Area& area);
    // Median cut to at most 256 colours into `table`; its size, or 0.
    int indexReduced(const RgbPicture& picture, const Area& area, GifColorType* table);
    int start(const RgbPicture& first, Outcome* status);
    // `picture` with its transparent pixels white and no other pixel white.
    const RgbPicture& keyed(const RgbPicture& picture);
    // Gives every transparent pixel of the whole-picture indices one index;
    // that index, or NO_TRANSPARENT_COLOR when there is none.
    int markTransparent(const RgbPicture& picture);
    int fail(int error, Outcome* status);

    OutputFile* output = nullptr;
    GifFileType* gif = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t plays = 0;
    bool started = false;
    GifPalette global;
    GifPalette local;
    // What a viewer shows after the frames so far, 3 bytes per pixel.
    std::vector<std::uint8_t> screen;
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> channels;   // red, green, blue planes for the quantiser
    RgbPicture keyedPicture;
};

// The delay, in hundredths of a second, of a picture shown from
// `startMilliseconds` to `endMilliseconds`: the difference of the two times
// rounded, so that the rounding error is carried forward and the delays of
// consecutive pictures sum to the whole length rounded to 10 ms.
std::int32_t gifDelay(double startMilliseconds, double endMilliseconds);
