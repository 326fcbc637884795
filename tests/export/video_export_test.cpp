// SPDX-License-Identifier: GPL-3.0-or-later
// Whole video exports of the default animation, offscreen, read back by
// FFmpeg's own tools (ffprobe, ffmpeg) and compared with the PNG export of
// the same samples.
#include "export/export_file.h"

#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// EXPECT rather than ASSERT, as ASSERT's bare return does not compile in a function that returns a
// value. After a failure the caller still gets a sequence, and the test is already marked as
// failed.
FrameSequence defaultAnimation() {
    FrameSequence animation;
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    Outcome status;
    // The fallback to "" keeps a missing variable from building a std::string out of a null
    // pointer, which is undefined behaviour.
    EXPECT_GT(animation.loadReplacing((std::string(source != nullptr ? source : "") + "/data/generic.sff").c_str(),
                                      &status),
              0)
        << describe(status);
    return animation;
}

// The size is even both ways because a video export refuses odd sizes. The video test repeats 200
// and 150 in its ffprobe checks and in its picture size, so change them together.
ExportRequest smallRequest(const std::string& output, std::int32_t rate) {
    ExportRequest request;
    request.output = output;
    request.sampling.rate = rate;
    request.view.width = 200;
    request.view.height = 150;
    request.view.yaw = 30.0f;
    return request;
}

// Bare names in a set, so that a test can compare the whole folder with what it expects whatever
// order the entries come in. A leftover temporary file shows up as an extra name.
std::set<std::string> filesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What a command prints on standard output.
std::string outputOf(const std::string& command) {
    std::string text;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char chunk[4096];
    // Appending by count keeps zero bytes and needs no terminator; a read of 0 bytes, at the end
    // of the output or on an error, ends the loop.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
    ::pclose(pipe);
    return text;
}

// ffprobe's key=value lines of the video stream and the container, the
// frames counted by decoding them all.
std::map<std::string, std::string> probe(const std::string& video) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(outputOf("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                      "stream=codec_name,pix_fmt,width,height,nb_read_frames:format=duration "
                                      "-of default=noprint_wrappers=1 '" + video + "'"));
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first '=', so a value may hold more of them. Lines without one are
        // dropped, and no output at all gives an empty map, which the caller checks first.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

// The top-level boxes of an MP4 file, in order.
std::vector<std::string> topLevelBoxes(const std::string& bytes) {
    std::vector<std::string> types;
    // A box starts with its size, four bytes with the highest first, and then its four-letter
    // type. The size counts this header too, so a box of 32 bytes at 0 puts the next one at 32.
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        const auto byte = [&](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(bytes[at + i])); };
        std::uint64_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        types.push_back(bytes.substr(at + 4, 4));
        // A size of 1 says that the real one is in the eight bytes after the type, as a very large
        // box needs.
        if (size == 1 && at + 16 <= bytes.size()) {
            size = 0;
            for (std::size_t i = 8; i < 16; ++i) size = size << 8 | byte(i);
        }
        // Size 0 means that the box runs to the end of the file. Stopping here also keeps a size
        // below the header's own 8 bytes from holding the walk in place or leading it into the
        // middle of a header. The type is already in the list by now.
        if (size < 8) break;
        at += std::size_t(size);
    }
    return types;
}

struct Rgb {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> bytes;
};

// Any failure gives a picture with no bytes, which the caller's check of the size turns into a
// failed test.
Rgb readPng(const std::string& name) {
    Rgb picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name.c_str())) return picture;
    // The format has to be set between the two reads: the first fills in width and height, and
    // PNG_IMAGE_SIZE works out the buffer from these and the format.
    image.format = PNG_FORMAT_RGB;
    picture.bytes.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows packed without gaps, the layout of the raw video pictures. A
    // failed read returns a fresh Rgb, not the buffer that may be partly filled.
    if (!png_image_finish_read(&image, nullptr, picture.bytes.data(), 0, nullptr)) return Rgb{};
    picture.width = std::int32_t(image.width);
    picture.height = std::int32_t(image.height);
    return picture;
}

// Peak signal to noise ratio of two equal-sized RGB pictures, in dB.
double psnr(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    double squares = 0.0;
    for (std::size_t i = 0; i < size; ++i) {
        const double d = double(a[i]) - double(b[i]);
        squares += d * d;
    }
    // Equal pictures would divide by zero, so they count as 100 dB. At the size used here a real
    // difference stays below that: one byte of 90000 that is off by 1 gives about 97.7 dB.
    if (squares == 0.0) return 100.0;
    // The squared peak over the mean squared error. Every byte off by 1 gives about 48.1 dB; the
    // 35 dB the test asks for allows a mean squared error of about 20.6, some 4.5 levels.
    return 10.0 * std::log10(255.0 * 255.0 * double(size) / squares);
}

struct VideoCase {
    const char* name;
    const char* output;
    const char* codec;
    std::int32_t rate;
    // 0.0 leaves the animation at its full length.
    double durationLimit;
    // How often the samples are repeated in the video; 0 gives them once, as 1 would.
    std::int32_t plays;
    std::int64_t frames;     // pictures in the video
    double seconds;          // its length
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of VideoCase.
// Without it a failing case is printed as raw bytes.
void PrintTo(const VideoCase& c, std::ostream* out) { *out << c.name; }

class VideoExports : public ::testing::TestWithParam<VideoCase> {};

// The default animation lasts 4.9 s: 147 samples at 30 per second.
TEST_P(VideoExports, HoldOnePictureForEverySampleAtItsTime) {
    const VideoCase& c = GetParam();
    const FrameSequence animation = defaultAnimation();
    const TempDir dir;
    ExportRequest request = smallRequest(dir.file(c.output), c.rate);
    request.sampling.durationLimit = c.durationLimit;
    request.plays = c.plays;
    Outcome status;
    ASSERT_EQ(exportAnimation(animation, request, ExportProgress{}, &status), 0) << describe(status);
    // Holds before the PNG export and the decoded file below are added to the same folder.
    EXPECT_EQ(filesIn(dir.path), std::set<std::string>{c.output});

    const std::map<std::string, std::string> fields = probe(request.output);
    ASSERT_FALSE(fields.empty()) << "ffprobe read nothing: run scripts/install-deps";
    // at() throws when ffprobe left a key out, which GoogleTest reports as a failure of this test.
    EXPECT_EQ(fields.at("codec_name"), c.codec);
    EXPECT_EQ(fields.at("pix_fmt"), "yuv420p");
    EXPECT_EQ(fields.at("width"), "200");
    EXPECT_EQ(fields.at("height"), "150");
    EXPECT_EQ(std::atoll(fields.at("nb_read_frames").c_str()), c.frames);
    // The tolerance is a little over a millisecond, to leave room for a length stored in whole
    // milliseconds.
    EXPECT_NEAR(std::atof(fields.at("duration").c_str()), c.seconds, 0.0015);

    const std::string bytes = readFile(request.output);
    if (std::string(c.codec) == "h264") {
        const std::vector<std::string> boxes = topLevelBoxes(bytes);
        // A type that is missing gets the index boxes.size(). The assertion on mdat therefore has
        // to come first; a missing moov then fails the comparison with it by itself.
        const auto at = [&](const char* type) { return std::find(boxes.begin(), boxes.end(), type) - boxes.begin(); };
        ASSERT_LT(at("mdat"), std::ptrdiff_t(boxes.size()));
        EXPECT_LT(at("moov"), at("mdat")) << "the index must come before the pictures";
    }

    // Each decoded picture against the PNG export's picture of that sample.
    ExportRequest pngs = request;
    // The copy keeps the view, rate and time limit, so both exports sample the same moments from
    // the same camera.
    pngs.output = dir.file("walk.png");
    ASSERT_EQ(exportAnimation(animation, pngs, ExportProgress{}, &status), 0) << describe(status);
    const std::string raw = dir.file("decoded.rgb");
    ASSERT_EQ(std::system(("ffmpeg -v error -i '" + request.output + "' -f rawvideo -pix_fmt rgb24 '" + raw + "'")
                              .c_str()),
              0);
    const std::string decoded = readFile(raw);
    const std::size_t pictureSize = std::size_t(200) * 150 * 3;
    // The raw file has no header: picture k starts at k * 90000 bytes. This check keeps the
    // pointer arithmetic below inside the buffer.
    ASSERT_EQ(decoded.size(), pictureSize * std::size_t(c.frames));
    // The repeats are compared with the PNG pictures of the first pass. With 72 frames in 2 plays
    // there are 36 samples, so picture 40 is held against walk-0004.png.
    const std::int64_t samples = c.frames / (c.plays > 0 ? c.plays : 1);
    // Starts at the value psnr gives for equal pictures, so it stays there if no decoded picture
    // differs from its PNG by even one byte.
    double worst = 100.0;
    for (std::int64_t k = 0; k < c.frames; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "walk-%04lld.png", static_cast<long long>(k % samples));
        const Rgb expected = readPng(dir.file(name));
        ASSERT_EQ(expected.bytes.size(), pictureSize) << name;
        const double db = psnr(reinterpret_cast<const std::uint8_t*>(decoded.data()) + std::size_t(k) * pictureSize,
                               expected.bytes.data(), pictureSize);
        worst = std::min(worst, db);
        EXPECT_GE(db, 35.0) << "picture " << k << " against " << name;
    }
    // The figure is drawn: a black picture against a white one is far below.
    EXPECT_LT(worst, 100.0);
}

// The frames are samples times plays: 4.9 s at 10 per second is 49 samples, and three plays make
// 147 pictures in 14.7 s. A last part of an interval gets a sample of its own: 4.9 * 7 is 34.3,
// hence 35. The case names end up in the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, VideoExports,
    ::testing::Values(VideoCase{"Mp4", "walk.mp4", "h264", 30, 0.0, 0, 147, 4.9},
                      VideoCase{"Webm", "walk.webm", "vp9", 30, 0.0, 0, 147, 4.9},
                      // 1.5 s at 24 per second is 36 samples, twice.
                      VideoCase{"Mp4TwiceTheFirstSeconds", "walk.mp4", "h264", 24, 1.5, 2, 72, 3.0},
                      VideoCase{"WebmAtTheHighestRate", "walk.webm", "vp9", 120, 0.5, 0, 60, 0.5},
                      // 4.9 s at 7 per second: 35 samples of 1/7 s.
                      VideoCase{"Mp4AtARateNoMillisecondDivides", "walk.MP4", "h264", 7, 0.0, 0, 35, 5.0},
                      VideoCase{"WebmThreeTimes", "walk.webm", "vp9", 10, 0.0, 3, 147, 14.7}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

struct VideoRefusal {
    const char* name;
    const char* output;
    std::int32_t rate;
    std::int32_t width;
    std::int32_t height;
    int code;
    // The whole message from describe, compared word for word.
    const char* reason;
};

void PrintTo(const VideoRefusal& c, std::ostream* out) { *out << c.name; }

class VideoRefusals : public ::testing::TestWithParam<VideoRefusal> {};

TEST_P(VideoRefusals, SayWhyAndWriteNothing) {
    const VideoRefusal& c = GetParam();
    const FrameSequence animation = defaultAnimation();
    const TempDir dir;
    ExportRequest request = smallRequest(dir.file(c.output), c.rate);
    request.view.width = c.width;
    request.view.height = c.height;
    Outcome status;
    EXPECT_EQ(exportAnimation(animation, request, ExportProgress{}, &status), -1);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(describe(status), c.reason);
    // Not even an empty output file may be left behind by a refused request.
    EXPECT_TRUE(filesIn(dir.path).empty());
}

// Each case breaks one rule by the smallest step: rates 0 and 121 lie just outside 1 to 120, and
// each odd size is one pixel off in one direction. The video cases above show that 120 itself is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Requests, VideoRefusals,
    ::testing::Values(
        VideoRefusal{"NoRate", "a.mp4", 0, 200, 150, kExportRateOutOfRange,
                     "the frame rate must be 1 to 120 frames per second, not 0"},
        VideoRefusal{"RateAbove120", "a.webm", 121, 200, 150, kExportRateOutOfRange,
                     "the frame rate must be 1 to 120 frames per second, not 121"},
        VideoRefusal{"OddWidth", "a.mp4", 30, 201, 150, kExportVideoOddSize,
                     "a video needs an even width and height, not 201x150"},
        VideoRefusal{"OddHeight", "a.webm", 30, 200, 151, kExportVideoOddSize,
                     "a video needs an even width and height, not 200x151"}),
    [](const ::testing::TestParamInfo<VideoRefusal>& info) { return std::string(info.param.name); });

// The context must point to the atomic flag that the export watches. Waiting for 10 puts the
// cancel in the middle of the work, since the default animation has 147 samples at 30 per second.
void cancelAtTen(void* context, std::int64_t done, std::int64_t) {
    if (done == 10) static_cast<std::atomic<bool>*>(context)->store(true);
}

struct CutShort {
    const char* name;
    const char* output;
    bool byCancel;   // else by the file size limit
};

void PrintTo(const CutShort& c, std::ostream* out) { *out << c.name; }

class VideosCutShort : public ::testing::TestWithParam<CutShort> {};

// An earlier file of that name stays as it was, and nothing else is left.
TEST_P(VideosCutShort, LeaveNoFileAndNoTemporary) {
    const CutShort& c = GetParam();
    const FrameSequence animation = defaultAnimation();
    const TempDir dir;
    const std::string output = dir.file(c.output);
    ASSERT_TRUE(writeFile(output, "earlier export"));
    const ExportRequest request = smallRequest(output, 30);
    std::atomic<bool> cancel{false};
    ExportProgress progress;
    Outcome status;
    if (c.byCancel) {
        // One flag serves twice: as context the callback sets it, and as cancel the export reads
        // it.
        progress.report = cancelAtTen;
        progress.context = &cancel;
        progress.cancel = &cancel;
        EXPECT_EQ(exportAnimation(animation, request, progress, &status), -1);
        EXPECT_EQ(status.code, kExportCancelled);
    } else {
        {
            // The inner braces end the limit's life right after the export, before the results are
            // checked.
            const FileSizeLimit limit(2000);
            EXPECT_EQ(exportAnimation(animation, request, progress, &status), -1);
        }
        EXPECT_EQ(status.code, kExportSystemError) << describe(status);
        // The system's own text for a write beyond the size limit, which shows that the export
        // failed for that reason and not for another system error.
        EXPECT_NE(describe(status).find("File too large"), std::string::npos) << describe(status);
    }
    EXPECT_EQ(readFile(output), "earlier export");
    EXPECT_EQ(filesIn(dir.path), std::set<std::string>{c.output});
}

// Both containers go through both ways of stopping.
INSTANTIATE_TEST_SUITE_P(Ways, VideosCutShort,
                         ::testing::Values(CutShort{"Mp4Cancelled", "walk.mp4", true},
                                           CutShort{"WebmCancelled", "walk.webm", true},
                                           CutShort{"Mp4OverTheSizeLimit", "walk.mp4", false},
                                           CutShort{"WebmOverTheSizeLimit", "walk.webm", false}),
                         [](const ::testing::TestParamInfo<CutShort>& info) { return std::string(info.param.name); });

}  // namespace
