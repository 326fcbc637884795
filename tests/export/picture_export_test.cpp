// SPDX-License-Identifier: GPL-3.0-or-later
// Whole exports of the default animation as pictures, offscreen, with no
// display, read back by decoders of their own.
#include "export/export_file.h"
#include "export/offscreen_renderer.h"
#include "export/png_sequence.h"

#include "gif_reading.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Exports the animation through exportAnimation into a temporary directory, decodes the result
// with Pillow for GIF or libpng for PNG, and compares it with pictures that expectedPictures draws
// directly. That reference path plans the samples with AnimationSampler and draws each pose with
// OffscreenRenderer, so a mismatch points at encoding, naming or frame order rather than at the
// drawing. Two tests of the view stop at expectedPictures and examine its pixels without writing a
// file. The tests of refused and failed exports look at the status and at the directory, where
// nothing of the new output may remain.
FrameSequence defaultAnimation() {
    FrameSequence animation;
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    Outcome status;
    // A missing variable has already failed the test above, but EXPECT does not stop it, and
    // building a std::string from a null pointer is undefined. The ternary therefore falls back to
    // a path that begins at "/data".
    EXPECT_GT(animation.loadReplacing((std::string(source != nullptr ? source : "") + "/data/generic.sff").c_str(),
                                      &status),
              0)
        << describe(status);
    return animation;
}

// Every sample as the renderer draws it, for the decoded files to match.
std::vector<RgbPicture> expectedPictures(const FrameSequence& animation, const ExportRequest& request) {
    AnimationSampler sampler;
    Outcome status;
    std::vector<RgbPicture> pictures;
    // plan returns the number of samples, or a negative value when it refuses the request.
    // ADD_FAILURE does not end the test, so the empty list returned here has to be caught by the
    // caller, through a size assertion or through at(0), which throws.
    if (sampler.plan(animation, request.sampling, &status) < 0) {
        ADD_FAILURE() << describe(status);
        return pictures;
    }
    OffscreenRenderer renderer;
    if (renderer.open(request.view.width, request.view.height, &status) != 0) {
        ADD_FAILURE() << describe(status);
        return pictures;
    }
    // One renderer draws the samples in order, so picture k belongs to sample k. The tests rely on
    // that when they compare by index with GIF frames or numbered PNG files.
    for (std::int64_t k = 0; k < sampler.count(); ++k) {
        pictures.emplace_back();
        renderer.draw(sampler.poseAt(k), request.view, pictures.back());
    }
    return pictures;
}

// Lists the names directly inside the directory, subdirectories included, without descending into
// them. Comparing the whole set exposes a leftover temporary file as well as a missing output.
std::set<std::string> filesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A PNG file through libpng's reading side, as 8-bit RGB.
RgbPicture readPng(const std::string& name) {
    RgbPicture picture;
    png_image image{};
    // libpng's simplified API checks the version field, so it has to be set before reading begins.
    // The rest of the structure must start zeroed.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE works from the width and height that the begin call read and from the format
    // chosen just above, so the buffer can be sized only after both. For 200 by 150 in RGB it is
    // 200 * 150 * 3 = 90000 bytes.
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // The row stride of 0 asks libpng for tightly packed rows from the top down. On failure a
    // fresh empty picture is returned, since the buffer already has its full size and may be
    // partly filled.
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return RgbPicture{};
    picture.width = std::int32_t(image.width);
    picture.height = std::int32_t(image.height);
    return picture;
}

// The size keeps whole exports quick, and the tests below count on it: 30000 pixels in all, and a
// height of 150 that shows up in a refusal's text.
ExportRequest smallRequest(const std::string& output, std::int32_t rate) {
    ExportRequest request;
    request.output = output;
    request.sampling.rate = rate;
    request.view.width = 200;
    request.view.height = 150;
    request.view.yaw = 30.0f;
    return request;
}

TEST(PictureExport, AGifHoldsEverySampleWithItsDelay) {
    const FrameSequence animation = defaultAnimation();
    const TempDir dir;
    ExportRequest request = smallRequest(dir.file("walk.gif"), 30);
    // Two plays are read back below as a loop value of 1, because a GIF stores the repeats that
    // follow the first play.
    request.plays = 2;
    Outcome status;
    std::vector<std::int64_t> reported;
    ExportProgress progress;
    progress.context = &reported;
    // The lambda captures nothing and gets its vector through the context pointer. Each call adds
    // one entry, so 147 entries ending in 147 mean one report per sample.
    progress.report = [](void* context, std::int64_t done, std::int64_t total) {
        EXPECT_EQ(total, 147);
        static_cast<std::vector<std::int64_t>*>(context)->push_back(done);
    };
    ASSERT_EQ(exportAnimation(animation, request, progress, &status), 0) << describe(status);

    const DecodedGif gif = decodeWithPillow(request.output, dir.file("frames.raw"));
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 200);
    EXPECT_EQ(gif.height, 150);
    // 4.9 s at 30 per second: samples 0 to 146, the last at 4866.7 ms.
    ASSERT_EQ(gif.frames, 147);
    EXPECT_EQ(gif.loop, "1");
    std::int32_t total = 0;
    // The frame ends, rounded to hundredths, are 3, 7 and 10 for 3.33, 6.67 and 10, which gives
    // delays of 30, 40 and 30 ms. The 147 frames make 49 such groups of 100 ms, hence exactly 4900
    // ms and no drift.
    for (std::size_t k = 0; k < gif.durations.size(); ++k) {
        // 33.3 ms each: 3 hundredths twice, then 4, the error carried on.
        EXPECT_EQ(gif.durations[k], k % 3 == 1 ? 40 : 30) << k;
        total += gif.durations[k];
    }
    EXPECT_EQ(total, 4900);
    const std::vector<RgbPicture> expected = expectedPictures(animation, request);
    ASSERT_EQ(expected.size(), 147u);
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(gif.pictures[k] == expected[k]) << "frame " << k;
    EXPECT_EQ(reported.size(), 147u);
    EXPECT_EQ(reported.back(), 147);
    // frames.raw comes from the decoding step above. The export itself may leave only walk.gif.
    EXPECT_EQ(filesIn(dir.path), (std::set<std::string>{"frames.raw", "walk.gif"}));
}

TEST(PictureExport, APngSequenceHoldsEverySample) {
    const FrameSequence animation = defaultAnimation();
    const TempDir dir;
    // At 2 per second the 4.9 s loop gives 9.8 spacings, so 10 samples, the last at 4.5 s.
    ExportRequest request = smallRequest(dir.file("walk.png"), 2);
    request.view.environment = true;
    Outcome status;
    ASSERT_EQ(exportAnimation(animation, request, ExportProgress{}, &status), 0) << describe(status);

    const std::vector<RgbPicture> expected = expectedPictures(animation, request);
    ASSERT_EQ(expected.size(), 10u);
    std::set<std::string> names;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "walk-%04zu.png", k);
        names.insert(name);
        EXPECT_TRUE(readPng(dir.file(name)) == expected[k]) << name;
    }
    // Equal sets mean that neither an unnumbered walk.png nor a temporary file remains beside the
    // numbered pictures.
    EXPECT_EQ(filesIn(dir.path), names);
}

// The digits follow the highest index, count - 1, with a minimum of four. So 10000 pictures still
// fit in four digits, while 10001 widen every name to five and keep an alphabetical listing in
// playing order.
TEST(PictureExport, SequenceNamesGrowPastTenThousand) {
    struct Case {
        std::int64_t k, count;
        const char* name;
    } const cases[] = {
        {0, 1, "run-0000.png"},         {42, 100, "run-0042.png"},         {9999, 10000, "run-9999.png"},
        {0, 10001, "run-00000.png"},    {10000, 10001, "run-10000.png"},   {7, 123456, "run-000007.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(pngSequenceName("out/run.png", c.k, c.count), c.name);
    // The stem keeps its capitals while the extension comes out in lower case.
    EXPECT_EQ(pngSequenceName("Run.PNG", 3, 5), "Run-0003.png");
}

TEST(PictureExport, TheEnvironmentBoxIsDrawnOnlyWhenAsked) {
    FrameSequence animation = defaultAnimation();
    const auto wallPixels = [&animation](bool environment) {
        ExportRequest request = smallRequest("unused.png", 1);
        // Half a second at 1 sample per second leaves only the sample at time 0, so a single
        // picture is drawn.
        request.sampling.durationLimit = 0.5;
        request.view.environment = environment;
        const std::vector<RgbPicture> pictures = expectedPictures(animation, request);
        std::int64_t grey = 0;
        for (std::size_t i = 0; i < pictures.at(0).rgb.size(); i += 3) {
            // The walls' shades over the white background, not the figure's edges.
            const int level = pictures[0].rgb[i];
            grey += level > 150 && level < 250 && pictures[0].rgb[i + 1] == level;
        }
        return grey;
    };
    const std::int64_t with = wallPixels(true);
    const std::int64_t without = wallPixels(false);
    // Of 30000 pixels, more than 3000 must be wall grey with the box and fewer than 300 without
    // it. The second bound leaves room for grey pixels on the figure's own edges.
    EXPECT_GT(with, 200 * 150 / 10);
    EXPECT_LT(without, 200 * 150 / 100) << without;
}

// The same pose at 800 by 600 and 1600 by 600: the figure keeps its height in
// pixels and its place about the centre.
TEST(PictureExport, AWiderPictureKeepsTheVerticalFieldOfView) {
    const FrameSequence animation = defaultAnimation();
    struct Extent {
        // The starting values are an inverted box, so the first dark pixel sets the top and left.
        // If no pixel is dark, bottom - top stays far below zero and the height assertion fails.
        int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    };
    const auto figureExtent = [&animation](std::int32_t width) {
        ExportRequest request = smallRequest("unused.png", 1);
        request.sampling.durationLimit = 0.5;
        request.view.width = width;
        request.view.height = 600;
        const std::vector<RgbPicture> pictures = expectedPictures(animation, request);
        Extent extent;
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < width; ++x) {
                // A red value of 60 or less counts as the figure, and the lighter background is
                // skipped.
                if (pictures.at(0).pixel(x, y)[0] > 60) continue;
                // Horizontal positions are measured from the centre so that the two widths
                // compare: column 500 of 800 and column 900 of 1600 are both 100.
                extent.left = std::min(extent.left, x - width / 2);
                extent.right = std::max(extent.right, x - width / 2);
                extent.top = std::min(extent.top, y);
                extent.bottom = std::max(extent.bottom, y);
            }
        }
        return extent;
    };
    const Extent preview = figureExtent(800);
    const Extent wide = figureExtent(1600);
    ASSERT_GT(preview.bottom - preview.top, 200);
    EXPECT_NEAR(wide.top, preview.top, 1);
    EXPECT_NEAR(wide.bottom, preview.bottom, 1);
    EXPECT_NEAR(wide.left, preview.left, 1);
    EXPECT_NEAR(wide.right, preview.right, 1);
}

// One refused request with the code and a piece of the message it must yield. The name becomes
// part of the test's name, so it has to be unique and made of letters and digits.
struct RefusalCase {
    const char* name;
    const char* output;
    std::int32_t rate;
    std::int32_t width;
    int code;
    const char* reasonPart;
};

// Without this, GoogleTest would print the parameter as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class PictureExportRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Refused before anything is drawn or written.
TEST_P(PictureExportRefusals, WriteNothing) {
    const RefusalCase& c = GetParam();
    const FrameSequence animation = defaultAnimation();
    const TempDir dir;
    ExportRequest request = smallRequest(dir.file(c.output), c.rate);
    request.view.width = c.width;
    Outcome status;
    EXPECT_EQ(exportAnimation(animation, request, ExportProgress{}, &status), -1);
    EXPECT_EQ(status.code, c.code);
    EXPECT_NE(describe(status).find(c.reasonPart), std::string::npos) << describe(status);
    EXPECT_TRUE(filesIn(dir.path).empty());
}

// The rates lie one above their limits, 50 for GIF and 120 overall. The output "gif" has no dot,
// so it counts as a name without an extension.
INSTANTIATE_TEST_SUITE_P(
    Requests, PictureExportRefusals,
    ::testing::Values(RefusalCase{"GifAbove50", "a.gif", 51, 200, kExportGifRateTooHigh, "at most 50"},
                      RefusalCase{"AnyFormatAbove120", "a.png", 121, 200, kExportRateOutOfRange, "1 to 120"},
                      RefusalCase{"UnknownExtension", "a.jpg", 30, 200, kExportUnknownFormat, "unknown export format"},
                      RefusalCase{"NoExtension", "gif", 30, 200, kExportUnknownFormat, ".gif, .png"},
                      RefusalCase{"TooWide", "a.gif", 30, 100000, kExportPictureSizeOutOfRange, "100000x150"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(PictureExport, AFailedWriteLeavesNoPartOfTheOutput) {
    const FrameSequence animation = defaultAnimation();
    for (const char* output : {"walk.gif", "walk.png"}) {
        const TempDir dir;
        // An earlier export's file of the same name stays as it was.
        const std::string earlier = dir.file(std::string(output) == "walk.gif" ? "walk.gif" : "walk-0001.png");
        ASSERT_TRUE(writeFile(earlier, "earlier export"));
        ExportRequest request = smallRequest(dir.file(output), 10);
        Outcome status;
        {
            // The limit lives only in this block, and the earlier file was written before it, so
            // only the export meets it.
            const FileSizeLimit limit(500);
            EXPECT_EQ(exportAnimation(animation, request, ExportProgress{}, &status), -1) << output;
        }
        EXPECT_EQ(status.code, kExportSystemError) << output;
        const std::string reason = describe(status);
        EXPECT_NE(reason.find("File too large"), std::string::npos) << reason;
        EXPECT_EQ(readFile(earlier), "earlier export") << output;
        // The one remaining name is the earlier file. For the sequence, this also rules out a
        // walk-0000.png, although that picture comes before the blocked name.
        EXPECT_EQ(filesIn(dir.path).size(), 1u) << output;
    }
}

TEST(PictureExport, AnOutputThatIsADirectoryIsRefused) {
    const FrameSequence animation = defaultAnimation();
    const TempDir dir;
    std::filesystem::create_directory(dir.file("taken.gif"));
    // At 2 per second the sequence needs run-0000.png to run-0009.png, so the directory blocks a
    // name in the middle, after three that are free.
    std::filesystem::create_directory(dir.file("run-0003.png"));
    for (const char* output : {"taken.gif", "run.png"}) {
        Outcome status;
        EXPECT_EQ(exportAnimation(animation, smallRequest(dir.file(output), 2), ExportProgress{}, &status), -1);
        const std::string reason = describe(status);
        EXPECT_NE(reason.find("not a regular file"), std::string::npos) << reason;
    }
    // Not one picture of the sequence was moved into place.
    EXPECT_EQ(filesIn(dir.path), (std::set<std::string>{"run-0003.png", "taken.gif"}));
}

}  // namespace
