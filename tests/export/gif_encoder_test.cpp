// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/gif_encoder.h"

#include "gif_reading.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

// Encodes small pictures into real GIF files and checks what comes back. Most tests paint their
// pictures here and pass them to encode(), which creates the output, opens the encoder, adds each
// picture with its delay, finishes, commits and then reads the file by name. Two views of the
// result are compared with the input: the composed frames from Pillow and the block structure from
// walkGif. The transparent case reads colour indices through giflib instead, as the Pillow reader
// returns plain RGB. The refusal and failed-write tests drive the encoder step by step, and the
// last test checks gifDelay without a file.
constexpr std::int32_t kWidth = 64;
constexpr std::int32_t kHeight = 48;

RgbPicture white() {
    RgbPicture picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.rgb.assign(std::size_t(kWidth) * kHeight * 3, 255);
    return picture;
}

// Rows are kWidth pixels apart whatever the picture's own width says, and nothing is clipped.
// Alpha stays as it was, which seeThroughBox relies on.
void paint(RgbPicture& picture, int left, int top, int width, int height, std::uint8_t r, std::uint8_t g,
           std::uint8_t b) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            std::uint8_t* p = &picture.rgb[(std::size_t(y) * kWidth + x) * 3];
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
}

// A black box with a grey edge, as a figure's anti-aliased line looks.
RgbPicture box(int left, int top) {
    RgbPicture picture = white();
    // The grey goes first: the black 10 by 8 drawn over its 12 by 10 leaves a border one pixel
    // wide.
    paint(picture, left - 1, top - 1, 12, 10, 128, 128, 128);
    paint(picture, left, top, 10, 8, 0, 0, 0);
    return picture;
}

// 32 by 32 pixels of 1024 colours, more than a GIF table holds.
RgbPicture rainbow() {
    RgbPicture picture = white();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The square covers columns 16 to 47 and rows 8 to 39, the range the colour test
            // measures.
            std::uint8_t* p = &picture.rgb[(std::size_t(y + 8) * kWidth + x + 16) * 3];
            // Red and green step by 8 from 0 to 248, so each of the 32 * 32 positions has its own
            // pair. Blue falls from 255 to 7 and stays in range.
            p[0] = std::uint8_t(x * 8);
            p[1] = std::uint8_t(y * 8);
            p[2] = std::uint8_t(255 - (x + y) * 4);
        }
    }
    return picture;
}

struct Encoded {
    std::string bytes;
    DecodedGif decoded;
};

// Delays are in hundredths of a second, and there must be at least one for each picture. The
// checks here don't stop the run, so callers look at decoded.error before they index the frames.
Encoded encode(const TempDir& dir, const std::vector<RgbPicture>& pictures, const std::vector<std::int32_t>& delays,
               std::int32_t plays) {
    const std::string name = dir.file("test.gif");
    Outcome status;
    OutputFile file;
    GifEncoder gif;
    EXPECT_EQ(file.create(name, &status), 0) << describe(status);
    EXPECT_EQ(gif.open(file, kWidth, kHeight, plays, &status), 0) << describe(status);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(gif.add(pictures[i], delays[i], &status), 0) << describe(status);
    }
    EXPECT_EQ(gif.finish(&status), 0) << describe(status);
    EXPECT_EQ(file.commit(&status), 0) << describe(status);
    return {readFile(name), decodeWithPillow(name, dir.file("frames.raw"))};
}

TEST(GifEncoder, StoresOnlyWhatChangedAndARepeatAsOnePixel) {
    const TempDir dir;
    // The second and third pictures are equal, to see what becomes of a repeat.
    const std::vector<RgbPicture> pictures = {box(5, 5), box(20, 30), box(20, 30), box(21, 30)};
    const Encoded gif = encode(dir, pictures, {3, 4, 3, 7}, 0);
    ASSERT_EQ(gif.decoded.error, "");
    EXPECT_EQ(gif.decoded.width, kWidth);
    EXPECT_EQ(gif.decoded.height, kHeight);
    ASSERT_EQ(gif.decoded.frames, 4);
    // Pillow reports milliseconds, ten for each hundredth. The repeat keeps its own 30 ms instead
    // of lengthening the frame before it.
    EXPECT_EQ(gif.decoded.durations, (std::vector<std::int32_t>{30, 40, 30, 70}));
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(gif.decoded.pictures[i] == pictures[i]) << i;

    const GifLayout layout = walkGif(gif.bytes);
    ASSERT_EQ(layout.error, "");
    ASSERT_EQ(layout.images.size(), 4u);
    // Each area after the first bounds the pixels that differ from the picture before. With its
    // edge, box(5, 5) covers columns 4 to 15 and rows 4 to 13, and box(20, 30) columns 19 to 30
    // and rows 29 to 38; together that is 27 by 35 from (4, 4).
    struct Area {
        int left, top, width, height;
    } const expected[] = {
        {0, 0, kWidth, kHeight},
        {4, 4, 12 + 15, 10 + 25},   // both boxes with their edges
        {0, 0, 1, 1},               // unchanged, kept as a frame of its own
        {19, 29, 13, 10},           // a column each way: the edges and the box's sides
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const GifLayout::Image& image = layout.images[i];
        EXPECT_EQ(image.left, expected[i].left) << i;
        EXPECT_EQ(image.top, expected[i].top) << i;
        EXPECT_EQ(image.width, expected[i].width) << i;
        EXPECT_EQ(image.height, expected[i].height) << i;
        // White, grey and black are all in the first picture, so the global table serves every
        // frame.
        EXPECT_EQ(image.localTable, 0) << i;
        EXPECT_EQ(image.disposal, 1) << i;   // left in place
    }
}

TEST(GifEncoder, ColoursOutsideTheFirstPictureComeWithTheirOwnTable) {
    const TempDir dir;
    RgbPicture red = box(5, 5);
    // The square lies clear of the box, so the changed area holds this one colour and nothing
    // else.
    paint(red, 40, 10, 4, 4, 200, 10, 10);
    const std::vector<RgbPicture> pictures = {box(5, 5), red, rainbow()};
    const Encoded gif = encode(dir, pictures, {5, 5, 5}, 0);
    ASSERT_EQ(gif.decoded.error, "");
    ASSERT_EQ(gif.decoded.frames, 3);
    EXPECT_TRUE(gif.decoded.pictures[1] == red);
    // 1024 colours are reduced to 256: close, but not exact.
    const RgbPicture& reduced = gif.decoded.pictures[2];
    int largest = 0;
    double sum = 0.0;
    // Only the rainbow's square is measured: the plain white around it would pull the mean error
    // down.
    for (int y = 8; y < 40; ++y) {
        for (int x = 16; x < 48; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int error = std::abs(int(reduced.pixel(x, y)[c]) - int(pictures[2].pixel(x, y)[c]));
                largest = std::max(largest, error);
                sum += error;
            }
        }
    }
    // Median cut on 5 bits a channel, as giflib's quantiser works.
    EXPECT_GT(largest, 0);
    // The first bound is for the worst single channel, the second for the mean over all 3072
    // channel values, so a few poor matches pass but a generally poor table doesn't.
    EXPECT_LE(largest, 40);
    EXPECT_LE(sum / double(32 * 32 * 3), 12.0) << sum / double(32 * 32 * 3);

    const GifLayout layout = walkGif(gif.bytes);
    ASSERT_EQ(layout.images.size(), 3u);
    EXPECT_EQ(layout.images[0].localTable, 0);
    // One colour still takes two entries, the smallest table the format can describe.
    EXPECT_EQ(layout.images[1].localTable, 2);     // the red square alone changed
    EXPECT_EQ(layout.images[2].localTable, 256);
}

TEST(GifEncoder, PlaysForeverOrAsOftenAsAsked) {
    // The stored number counts the repeats after the first showing: 3 plays are stored as 2, and a
    // single play needs no block. Zero means forever, so 65536 plays, stored as 65535, is the most
    // that 16 bits can ask for.
    struct Case {
        std::int32_t plays;
        int loopCount;        // in the file; -1 for no NETSCAPE2.0 block
        const char* pillow;
    } const cases[] = {{0, 0, "0"}, {1, -1, "none"}, {3, 2, "2"}, {65536, 65535, "65535"}};
    for (const Case& c : cases) {
        const TempDir dir;
        const Encoded gif = encode(dir, {box(5, 5), box(6, 5)}, {10, 10}, c.plays);
        EXPECT_EQ(walkGif(gif.bytes).loopCount, c.loopCount) << c.plays;
        EXPECT_EQ(gif.decoded.loop, c.pillow) << c.plays;
    }
}

TEST(GifEncoder, RefusesWhatAGifCannotHold) {
    const TempDir dir;
    OutputFile file;
    Outcome status;
    ASSERT_EQ(file.create(dir.file("x.gif"), &status), 0);
    GifEncoder gif;
    // Width is a 16-bit field, so 65536 is one too many. The other arguments are valid, which
    // leaves the width as the reason.
    EXPECT_EQ(gif.open(file, 65536, 10, 0, &status), -1);
    EXPECT_EQ(status.code, kExportGifTooLarge);
    // The size is fine here; 65537 plays would need a loop count of 65536, one more than the field
    // holds.
    EXPECT_EQ(gif.open(file, 10, 10, 65537, &status), -1);
    EXPECT_EQ(status.code, kExportGifPlaysOutOfRange);
}

TEST(GifEncoder, AFailedWriteLeavesTheOldFile) {
    const TempDir dir;
    const std::string name = dir.file("old.gif");
    ASSERT_TRUE(writeFile(name, "old contents"));
    {
        // The block ends before the old file is read again. Its objects are destroyed in reverse
        // order, so the limit, declared first, goes last.
        const FileSizeLimit limit(4096);
        OutputFile file;
        Outcome status;
        GifEncoder gif;
        ASSERT_EQ(file.create(name, &status), 0);
        ASSERT_EQ(gif.open(file, kWidth, kHeight, 0, &status), 0);
        // Equal pictures can shrink to a pixel each, so this run adds little to the file. Every
        // add is expected to succeed even so: the failure is reported by commit, not here.
        for (int i = 0; i < 40; ++i) ASSERT_EQ(gif.add(rainbow(), 5, &status), 0);
        ASSERT_EQ(gif.add(box(5, 5), 5, &status), 0);
        // Alternating the rainbow with boxes changes the whole square each time, so the data keeps
        // growing past the limit.
        for (int i = 0; i < 40; ++i) ASSERT_EQ(gif.add(i % 2 ? rainbow() : box(i, 5), 5, &status), 0);
        ASSERT_EQ(gif.finish(&status), 0);
        EXPECT_EQ(file.commit(&status), -1);
        EXPECT_EQ(status.code, kExportSystemError);
        const std::string reason = describe(status);
        EXPECT_NE(reason.find("File too large"), std::string::npos) << reason;
    }
    EXPECT_EQ(readFile(name), "old contents");
    // Counts the regular files, each true adding one. A single file means the failed attempt left
    // nothing beside the old one.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

// The box of box(left, top) opaque on a transparent background, with a
// pure white pixel inside it, and half-transparent pixels on either side
// of half opacity.
RgbPicture seeThroughBox(int left, int top) {
    RgbPicture picture = box(left, top);
    // Alpha has one byte per pixel, not three, and starts fully transparent; the loop then makes
    // the box and its edge opaque.
    picture.alpha.assign(std::size_t(kWidth) * kHeight, 0);
    for (int y = top - 1; y < top + 9; ++y) {
        for (int x = left - 1; x < left + 11; ++x) picture.alpha[std::size_t(y) * kWidth + x] = 255;
    }
    paint(picture, left + 2, top + 2, 1, 1, 255, 255, 255);
    // The edge's top left corner gets 127 and must turn transparent; its right neighbour gets 128
    // and must keep its grey.
    picture.alpha[std::size_t(top - 1) * kWidth + left - 1] = 127;
    picture.alpha[std::size_t(top - 1) * kWidth + left] = 128;
    return picture;
}

// Read back by giflib: a pixel under half opacity is the transparent index,
// every other keeps its colour (white as 254), and no frame leaves a part
// of the one before on the screen.
TEST(GifEncoder, ATransparentPictureIsStoredWholeWithATransparentIndex) {
    const TempDir dir{"zorvalit-gif"};
    const std::vector<RgbPicture> pictures = {seeThroughBox(10, 8), seeThroughBox(30, 20)};
    encode(dir, pictures, {5, 5}, 0);
    int error = 0;
    GifFileType* gif = DGifOpenFileName(dir.file("test.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // The images, their count and their extension blocks are filled in by this call, so it comes
    // before any look at them.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    ASSERT_EQ(gif->ImageCount, 2);
    for (int f = 0; f < 2; ++f) {
        const SavedImage& frame = gif->SavedImages[f];
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, f, &control), GIF_OK);
        // The frame's area is cleared before the next one is drawn; otherwise the first box would
        // show through the second frame's transparent pixels.
        EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND);
        ASSERT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR);
        // With the frame covering the whole screen, index i means the same pixel in the raster and
        // in the picture.
        ASSERT_EQ(frame.ImageDesc.Left, 0);
        ASSERT_EQ(frame.ImageDesc.Top, 0);
        ASSERT_EQ(frame.ImageDesc.Width, kWidth);
        ASSERT_EQ(frame.ImageDesc.Height, kHeight);
        // A frame's own table takes precedence over the global one.
        const ColorMapObject* map = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
        const RgbPicture& picture = pictures[std::size_t(f)];
        // Stops after five wrong pixels, so that a broken frame doesn't print thousands of
        // failures.
        int wrong = 0;
        for (int i = 0; i < kWidth * kHeight && wrong < 5; ++i) {
            const int index = frame.RasterBits[i];
            if (picture.alpha[std::size_t(i)] < 128) {
                if (index != control.TransparentColor) ++wrong;
                EXPECT_EQ(index, control.TransparentColor) << "frame " << f << " pixel " << i;
                continue;
            }
            const std::uint8_t* rgb = &picture.rgb[std::size_t(i) * 3];
            const bool white = rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255;
            const GifColorType& shown = map->Colors[index];
            // The index is checked as well as the colour, since a matching entry under the
            // transparent index wouldn't be shown.
            const bool right = index != control.TransparentColor && shown.Red == (white ? 254 : rgb[0]) &&
                               shown.Green == (white ? 254 : rgb[1]) && shown.Blue == (white ? 254 : rgb[2]);
            if (!right) ++wrong;
            EXPECT_TRUE(right) << "frame " << f << " pixel " << i << " shows index " << index;
        }
    }
    DGifCloseFile(gif, &error);
}

TEST(GifDelay, CarriesTheRoundingErrorForward) {
    // The delays are the differences between sample times rounded to hundredths. At 30 a second
    // the times 33.3, 66.7 and 100 ms round to 3, 7 and 10, which gives 3, 4, 3.
    struct Case {
        double spacing;   // milliseconds between samples
        int samples;
        double end;       // milliseconds
        std::vector<std::int32_t> delays;
    } const cases[] = {
        {1000.0 / 30.0, 6, 200.0, {3, 4, 3, 3, 4, 3}},
        {25.0, 4, 100.0, {3, 2, 3, 2}},
        {20.0, 3, 60.0, {2, 2, 2}},
        {1000.0 / 30.0, 3, 70.0, {3, 4, 0}},   // the loop ends 3 ms after the last sample
    };
    for (const Case& c : cases) {
        std::int32_t total = 0;
        for (int k = 0; k < c.samples; ++k) {
            // The last sample lasts until the loop's end, not for a full spacing: in the final
            // case it runs from 66.7 to 70 ms, both of which round to 7, hence the delay of 0.
            const double end = k + 1 < c.samples ? (k + 1) * c.spacing : c.end;
            const std::int32_t delay = gifDelay(k * c.spacing, end);
            EXPECT_EQ(delay, c.delays[std::size_t(k)]) << c.spacing << " ms, sample " << k;
            total += delay;
        }
        // Half a hundredth is the most the sum may be off, however many samples there are.
        EXPECT_LE(std::abs(total * 10.0 - c.end), 5.0) << c.spacing;
    }
}

}  // namespace
