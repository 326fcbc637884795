// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/gif_encoder.h"

#include <gif_lib.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// GIF stores the width and height of the screen in 16 bits each.
constexpr std::int32_t kLargestSide = 65535;
// A pixel at least this opaque keeps its colour in a see-through GIF.
constexpr std::uint8_t kLeastOpaque = 128;

// The output callback giflib calls for every piece of the file. UserData is the OutputFile that
// open() handed to EGifOpen. The full length is returned, so giflib sees no short write.
int writeBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<OutputFile*>(gif->UserData)->write(bytes, std::size_t(length));
    return length;
}

// The smallest rectangle that holds every pixel in which the two pictures of
// `width` pixels a row differ; empty when they are equal.
GifEncoder::Area changedArea(const std::uint8_t* now, const std::uint8_t* before, std::int32_t width,
                           std::int32_t height) {
    const std::size_t rowBytes = std::size_t(width) * 3;
    std::int32_t top = -1, bottom = -1, left = width, right = -1;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* a = now + std::size_t(y) * rowBytes;
        const std::uint8_t* b = before + std::size_t(y) * rowBytes;
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        // A row that gets here differs somewhere, so the scans from both ends must stop at a
        // differing pixel and need no bounds check.
        std::int32_t first = 0;
        while (std::memcmp(a + first * 3, b + first * 3, 3) == 0) ++first;
        std::int32_t last = width - 1;
        while (std::memcmp(a + last * 3, b + last * 3, 3) == 0) --last;
        if (first < left) left = first;
        if (last > right) right = last;
    }
    // Equal pictures give a zero width, which add() tests for.
    if (top < 0) return {};
    // Both ends are included: differences in columns 3 to 5 of rows 2 to 7 give left 3, top 2,
    // width 3, height 6.
    return {left, top, right - left + 1, bottom - top + 1};
}

// Unpacks colours held as 0xRRGGBB, the casts keeping the low byte: 0x102030 becomes 0x10, 0x20,
// 0x30. Entries past the palette's end are set to black, so that all `size` entries are defined.
void putColours(const GifPalette& palette, int size, GifColorType* table) {
    for (int i = 0; i < size; ++i) {
        const std::uint32_t rgb = i < palette.size() ? palette.colour(i) : 0;
        table[i].Red = GifByteType(rgb >> 16);
        table[i].Green = GifByteType(rgb >> 8);
        table[i].Blue = GifByteType(rgb);
    }
}

}  // namespace

// The delay in hundredths of a second. Both times are rounded, not their difference, so errors do
// not add up: at 30 pictures a second the times 0, 33.3, 66.7 and 100 ms round to 0, 3, 7 and 10,
// giving delays of 3, 4 and 3.
std::int32_t gifDelay(double startMilliseconds, double endMilliseconds) {
    return static_cast<std::int32_t>(std::llround(endMilliseconds / 10.0) - std::llround(startMilliseconds / 10.0));
}

// Names the output in the message, so `output` must be set first; open() does that before its
// first giflib call. GifErrorString gives null for a code it does not know.
int GifEncoder::fail(int error, Outcome* status) {
    const char* words = GifErrorString(error);
    return status->failOn(kExportGifNotEncoded, output->target, error, words != nullptr ? words : "");
}

int GifEncoder::open(OutputFile& file, std::int32_t pictureWidth, std::int32_t pictureHeight,
                     std::int32_t timesPlayed, Outcome* status) {
    if (pictureWidth < 1 || pictureHeight < 1 || pictureWidth > kLargestSide || pictureHeight > kLargestSide) {
        return status->fail(kExportGifTooLarge);
    }
    // 65536 plays are 65535 repeats, the most the loop block's two bytes can hold.
    if (timesPlayed < 0 || timesPlayed > 65536) {
        return status->fail(kExportGifPlaysOutOfRange);
    }
    output = &file;
    int error = 0;
    // The screen description waits for start(), since its colour table comes from the first
    // picture. The OutputFile must stay alive until the GIF is closed, as closing still writes
    // through writeBytes.
    gif = EGifOpen(output, writeBytes, &error);
    if (gif == nullptr) return fail(error, status);
    width = pictureWidth;
    height = pictureHeight;
    plays = timesPlayed;
    started = false;
    return 0;
}

// Runs once, from the first add(): it builds the global table, then writes the screen description
// and the loop block, which have to stand before any frame.
int GifEncoder::start(const RgbPicture& first, Outcome* status) {
    global.clear();
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    std::uint32_t last = packRgb(first.pixel(0, 0));
    bool overflow = !global.add(last);
    for (std::size_t i = 1; i < pixels && !overflow; ++i) {
        const std::uint32_t rgb = packRgb(&first.rgb[i * 3]);
        // A run of one colour costs a single palette lookup.
        if (rgb == last) continue;
        last = rgb;
        overflow = !global.add(rgb);
    }
    // Too many colours to keep: the grey ramp alone, and the first frame
    // brings its own reduced table.
    if (overflow) global.clear();
    // Free slots take greys from black upwards until the table is full. A later frame whose
    // colours are all in the global table needs no table of its own.
    for (std::uint32_t level = 0; level < 256 && global.size() < GifPalette::kMostColours; ++level) {
        global.add(level << 16 | level << 8 | level);
    }

    GifColorType table[GifPalette::kMostColours];
    putColours(global, GifPalette::kMostColours, table);
    ColorMapObject* map = GifMakeMapObject(GifPalette::kMostColours, table);
    // The version goes out with the screen description, so it is set before it. The loop and frame
    // extensions belong to GIF89a.
    EGifSetGifVersion(gif, true);
    const int put = EGifPutScreenDesc(gif, width, height, 8, 0, map);
    // giflib has made its own copy of the map, so ours is freed before the result is looked at, on
    // failure too.
    GifFreeMapObject(map);
    if (put == GIF_ERROR) return fail(gif->Error, status);

    // One play needs no loop block. Three plays are stored as 2 repeats.
    if (plays != 1) {
        // NETSCAPE2.0: the number of repeats after the first play, 0 for forever.
        const int repeats = plays == 0 ? 0 : plays - 1;
        // The count is stored low byte first: 301 plays are 300 repeats, bytes 44 and 1.
        const GifByteType loop[3] = {1, GifByteType(repeats & 0xFF), GifByteType(repeats >> 8)};
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
            EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
            EGifPutExtensionBlock(gif, 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR) {
            return fail(gif->Error, status);
        }
    }
    // The black start is never compared with a picture: the first frame covers the whole screen
    // and overwrites it.
    screen.assign(pixels * 3, 0);
    started = true;
    return 0;
}

// Gives each pixel of the area its index in the global table, or returns false at the first colour
// missing there. The area must not be empty and `indices` must already have its size. After false
// the indices are half written, and the next method tried starts them afresh.
bool GifEncoder::indexWithGlobal(const RgbPicture& picture, const Area& area) {
    std::uint32_t lastColour = packRgb(picture.pixel(area.left, area.top));
    int lastIndex = global.indexOf(lastColour);
    std::uint8_t* out = indices.data();
    for (std::int32_t y = 0; y < area.height; ++y) {
        const std::uint8_t* row = picture.pixel(area.left, area.top + y);
        for (std::int32_t x = 0; x < area.width; ++x) {
            const std::uint32_t rgb = packRgb(row + x * 3);
            if (rgb != lastColour) {
                lastColour = rgb;
                lastIndex = global.indexOf(rgb);
            }
            if (lastIndex < 0) return false;
            *out++ = std::uint8_t(lastIndex);
        }
    }
    return true;
}

// Collects the area's exact colours in `local` while indexing them. False means the palette could
// not take another colour, and add() falls back to indexReduced.
bool GifEncoder::indexWithOwnColours(const RgbPicture& picture, const Area& area) {
    local.clear();
    std::uint8_t* out = indices.data();
    for (std::int32_t y = 0; y < area.height; ++y) {
        const std::uint8_t* row = picture.pixel(area.left, area.top + y);
        for (std::int32_t x = 0; x < area.width; ++x) {
            const std::uint32_t rgb = packRgb(row + x * 3);
            if (!local.add(rgb)) return false;
            *out++ = std::uint8_t(local.indexOf(rgb));
        }
    }
    return true;
}

// The lossy last resort: giflib picks a reduced set of colours and writes both the table and the
// indices. Returns the table's size, or 0 on failure.
int GifEncoder::indexReduced(const RgbPicture& picture, const Area& area, GifColorType* table) {
    const std::size_t pixels = std::size_t(area.width) * std::size_t(area.height);
    // The quantizer wants the channels apart: all reds, then all greens, then all blues. Two
    // pixels are laid out as r0 r1 g0 g1 b0 b1.
    channels.resize(pixels * 3);
    std::size_t i = 0;
    for (std::int32_t y = 0; y < area.height; ++y) {
        const std::uint8_t* row = picture.pixel(area.left, area.top + y);
        for (std::int32_t x = 0; x < area.width; ++x, ++i) {
            channels[i] = row[x * 3];
            channels[pixels + i] = row[x * 3 + 1];
            channels[2 * pixels + i] = row[x * 3 + 2];
        }
    }
    int size = GifPalette::kMostColours;
    // `size` goes in as the most colours allowed and comes back as the number made.
    if (GifQuantizeBuffer(unsigned(area.width), unsigned(area.height), &size, &channels[0], &channels[pixels],
                          &channels[2 * pixels], indices.data(), table) == GIF_ERROR) {
        return 0;
    }
    // A GIF table has a power of two entries.
    int tableSize = 2;
    while (tableSize < size) tableSize *= 2;
    // With 100 colours the table grows to 128 entries, the last 28 black.
    for (int k = size; k < tableSize; ++k) table[k] = GifColorType{0, 0, 0};
    return tableSize;
}

// Sets pure white aside for see-through pixels. Alpha 127 turns a pixel to 255, 255, 255, while an
// opaque white one moves to 254, 254, 254, so an exact table gives the two different indices. The
// result is a member, overwritten by the next call, and its alpha is not filled in: add() keeps
// using the given picture for that.
const RgbPicture& GifEncoder::keyed(const RgbPicture& picture) {
    keyedPicture.width = picture.width;
    keyedPicture.height = picture.height;
    keyedPicture.rgb = picture.rgb;
    const std::size_t pixels = picture.alpha.size();
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint8_t* rgb = &keyedPicture.rgb[i * 3];
        if (picture.alpha[i] < kLeastOpaque) {
            rgb[0] = rgb[1] = rgb[2] = 255;
        } else if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) {
            rgb[0] = rgb[1] = rgb[2] = 254;
        }
    }
    return keyedPicture;
}

// A GIF frame can name only one transparent index, so the first see-through pixel's index is used
// for all the others. Alpha and indices are matched by position, which holds because see-through
// frames always cover the full picture. With no see-through pixel the result is
// NO_TRANSPARENT_COLOR.
int GifEncoder::markTransparent(const RgbPicture& picture) {
    int transparent = NO_TRANSPARENT_COLOR;
    const std::size_t pixels = picture.alpha.size();
    for (std::size_t i = 0; i < pixels; ++i) {
        if (picture.alpha[i] >= kLeastOpaque) continue;
        if (transparent == NO_TRANSPARENT_COLOR) transparent = indices[i];
        indices[i] = std::uint8_t(transparent);
    }
    return transparent;
}

// Writes one frame: it picks the area, indexes it, writes the control block and the image, then
// brings `screen` up to date for the next comparison. A picture without alpha values is treated as
// opaque.
int GifEncoder::add(const RgbPicture& given, std::int32_t delay, Outcome* status) {
    const bool seeThrough = !given.alpha.empty();
    const RgbPicture& picture = seeThrough ? keyed(given) : given;
    const bool first = !started;
    if (first && start(picture, status) != 0) return -1;

    // A transparent pixel shows what is under it, so a see-through frame
    // cannot leave the last one's pixels: each is whole and cleared after.
    Area area = first || seeThrough ? Area{0, 0, width, height}
                                    : changedArea(picture.rgb.data(), screen.data(), width, height);
    // An unchanged picture is still written, as a single pixel, so that its delay is not lost.
    if (area.width == 0) area = {0, 0, 1, 1};
    const std::size_t areaPixels = std::size_t(area.width) * std::size_t(area.height);
    indices.resize(areaPixels);

    // The colours the frame's indices select, and whether they are the
    // global table.
    GifColorType table[GifPalette::kMostColours];
    int tableSize = 0;
    // The two exact ways come first; colours are reduced only when the area has more than a table
    // holds. `table` must match the indices in each case, as `screen` is filled from it below.
    const bool usesGlobal = indexWithGlobal(picture, area);
    if (usesGlobal) {
        tableSize = GifPalette::kMostColours;
        putColours(global, tableSize, table);
    } else if (indexWithOwnColours(picture, area)) {
        tableSize = local.tableSize();
        putColours(local, tableSize, table);
    } else {
        tableSize = indexReduced(picture, area, table);
        if (tableSize == 0) return fail(E_GIF_ERR_NOT_ENOUGH_MEM, status);
    }

    // This rewrites indices, so it has to follow the indexing and precede the writing of the
    // image.
    const int transparent = seeThrough ? markTransparent(given) : NO_TRANSPARENT_COLOR;
    const GraphicsControlBlock control{seeThrough ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT, false, delay, transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // A graphics control block applies to the image after it, so it is written before the image
    // description.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR) return fail(gif->Error, status);

    // A null map tells giflib that the frame uses the global table.
    ColorMapObject* map = usesGlobal ? nullptr : GifMakeMapObject(tableSize, table);
    const int described = EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, map);
    if (map != nullptr) GifFreeMapObject(map);
    if (described == GIF_ERROR || EGifPutLine(gif, indices.data(), int(areaPixels)) == GIF_ERROR) {
        return fail(gif->Error, status);
    }
    // giflib keeps a copy of the local table and drops it unfreed when the
    // next frame has none.
    if (gif->Image.ColorMap != nullptr) {
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }

    // The screen now shows the frame's colours as stored.
    const std::uint8_t* index = indices.data();
    // The table's colours are kept, not the picture's, so that the next frame is compared with
    // what a viewer sees. If a reduced table stored 201 as 200, an unchanged 201 counts as a
    // difference next time and is sent again.
    for (std::int32_t y = 0; y < area.height; ++y) {
        std::uint8_t* row = &screen[(std::size_t(area.top + y) * width + area.left) * 3];
        for (std::int32_t x = 0; x < area.width; ++x) {
            const GifColorType& colour = table[*index++];
            row[x * 3] = colour.Red;
            row[x * 3 + 1] = colour.Green;
            row[x * 3 + 2] = colour.Blue;
        }
    }
    return 0;
}

// Closing writes the end of the GIF through writeBytes, so it must come before the file is
// committed. `gif` is cleared whatever the result, so that the destructor does not close it a
// second time.
int GifEncoder::finish(Outcome* status) {
    int error = 0;
    const int closed = EGifCloseFile(gif, &error);
    gif = nullptr;
    if (closed == GIF_ERROR) return fail(error, status);
    return 0;
}

// The handle is still open here when an export stopped before finish(). There is no status to
// report to, so the error is dropped.
GifEncoder::~GifEncoder() {
    if (gif != nullptr) {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
}
