// SPDX-License-Identifier: GPL-3.0-or-later
// The page export's file: the data the player reads (every figure's every
// sample's joints, bit for bit, the timing and the camera), the player built
// in as it is in the repository, the size it may have, and no file left half
// written.
#include "export/export_file.h"
#include "export/fit_camera.h"
#include "export/motion_fixtures.h"
#include "export/page_writer.h"
#include "export/scene_fixtures.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/file_size_limit.h"
#include "support/german_locale.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace motion_fixtures;

std::string sourceDir() {
    const char* dir = std::getenv("ZORVALIT_SOURCE_DIR");
    return dir != nullptr ? dir : "";
}

// The text between `before` and the next `after`, or "" without them.
std::string between(const std::string& text, const std::string& before, const std::string& after) {
    const std::size_t start = text.find(before);
    if (start == std::string::npos) return "";
    const std::size_t end = text.find(after, start + before.size());
    if (end == std::string::npos) return "";
    return text.substr(start + before.size(), end - start - before.size());
}

std::string dataOf(const std::string& page) {
    return between(page, "<script type=\"application/json\" id=\"zorvalit-animation\">", "</script>");
}

// A decoder of our own, strict: any character outside the alphabet, or a
// length that is no multiple of 4, gives nothing.
std::vector<unsigned char> fromBase64(const std::string& text) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes;
    if (text.size() % 4 != 0) return {};
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[at + i];
            std::size_t value = 0;
            if (c == '=' && at + 4 == text.size() && i >= 2) {
                ++padding;
            } else if (padding > 0 || (value = kAlphabet.find(c)) == std::string::npos) {
                return {};
            }
            group = group << 6 | std::uint32_t(value);
        }
        for (int i = 0; i < 3 - padding; ++i) bytes.push_back(static_cast<unsigned char>(group >> (16 - 8 * i)));
    }
    return bytes;
}

float floatAt(const std::vector<unsigned char>& bytes, std::size_t index) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes[4 * index + i]) << (8 * i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Each figure's object in the data, its braces left off.
std::vector<std::string> figuresOf(const std::string& data) {
    std::vector<std::string> figures;
    const std::string start = "{\"colour\":";
    std::size_t at = data.find("\"figures\":[" + start);
    if (at == std::string::npos) return figures;
    at = data.find(start, at);
    while (at != std::string::npos) {
        const std::size_t end = data.find('}', at);
        if (end == std::string::npos) return {};
        figures.push_back(data.substr(at + 1, end - at - 1));
        at = data.compare(end, 2 + start.size(), "}," + start) == 0 ? end + 2 : std::string::npos;
    }
    return figures;
}

std::string hexOf(const Colour& colour) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return hex;
}

// The positions of `figure` (its object's text) hold `expected(k, joints)`
// for every sample k, bit for bit, at the place the documented layout gives.
template <typename Expected>
void expectPositions(const std::string& figure, std::int64_t samples, Expected expected) {
    const std::vector<unsigned char> bytes = fromBase64(between(figure, "\"positions\":\"", "\""));
    ASSERT_EQ(bytes.size(), std::size_t(samples) * kLimbCount * 3 * 4);
    Vec3 joints[kLimbCount];
    for (std::int64_t k = 0; k < samples; ++k) {
        expected(k, joints);
        for (int limb = 0; limb < kLimbCount; ++limb) {
            const Vec3& p = joints[limb];
            const std::size_t at = (std::size_t(k) * kLimbCount + std::size_t(limb)) * 3;
            const float values[3] = {p.x, p.y, p.z};
            for (int axis = 0; axis < 3; ++axis) {
                ASSERT_EQ(std::memcmp(&values[axis], &bytes[4 * (at + axis)], 4), 0)
                    << "sample " << k << " " << kLimbNames[limb] << " axis " << axis << ": "
                    << floatAt(bytes, at + axis) << " instead of " << values[axis];
            }
        }
    }
}

std::string writtenPage(AnimationSampler& sampler, const ExportRequest& request) {
    Outcome status;
    EXPECT_EQ(writePage(sampler, request, ExportProgress{}, &status), 0) << describe(status);
    return readFile(request.output);
}

struct SamplingCase {
    const char* name;
    FrameSequence (*animation)();
    std::int32_t rate;
    double durationLimit;
    Scene (*scene)() = nullptr;   // sampled instead of the animation
};

class PageSamples : public ::testing::TestWithParam<SamplingCase> {};

Scene twoJumpingFigures() { return scene_fixtures::jumpingScene(); }

// Every joint of every sample of every figure is the position the model
// solved and the scene placed, bit for bit, at the place the documented
// layout gives it, in the figure's colour; the timing is the export's.
TEST_P(PageSamples, CarryEveryJointOfEverySampleAsSolved) {
    const SamplingCase& c = GetParam();
    const TempDir dir;
    AnimationSampler sampler;
    Outcome status;
    SamplingOptions options;
    options.rate = c.rate;
    options.durationLimit = c.durationLimit;
    if (c.scene != nullptr) {
        ASSERT_GT(sampler.plan(c.scene(), options, &status), 0) << describe(status);
    } else {
        ASSERT_GT(sampler.plan(c.animation(), options, &status), 0) << describe(status);
    }
    const std::string data = dataOf(writtenPage(sampler, requestFor(dir.file("walk.html"))));
    ASSERT_FALSE(data.empty());

    EXPECT_EQ(between(data, "\"rate\":", ","), std::to_string(c.rate));
    EXPECT_EQ(between(data, "\"samples\":", ","), std::to_string(sampler.count()));
    EXPECT_EQ(std::strtod(between(data, "\"milliseconds\":", ",").c_str(), nullptr), sampler.exportMilliseconds());
    const std::vector<std::string> figures = figuresOf(data);
    ASSERT_EQ(figures.size(), std::size_t(sampler.figureCount())) << data.substr(0, 400);
    for (std::int32_t f = 0; f < sampler.figureCount(); ++f) {
        SCOPED_TRACE("figure " + std::to_string(f + 1));
        const std::string& figure = figures[std::size_t(f)];
        EXPECT_EQ(between(figure, "\"parents\":[", "]"), "0,0,0,1,1,1,2,2,4,5,6,7,10,11");
        EXPECT_EQ(between(figure, "\"head\":[", "]"), "1,3");
        EXPECT_EQ(between(figure, "\"colour\":\"", "\""), c.scene != nullptr ? hexOf(sampler.scene().colour(f))
                                                                             : "#000000");
        expectPositions(figure, sampler.count(), [&](std::int64_t k, Vec3 (&joints)[kLimbCount]) {
            if (c.scene != nullptr) {
                sampler.placedJointsAt(k, f, joints);
            } else {
                const Frame& pose = sampler.poseAt(k);
                for (int limb = 0; limb < kLimbCount; ++limb) joints[limb] = pose.limbs[limb].position;
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(
    Animations, PageSamples,
    ::testing::Values(SamplingCase{"SwingingAt30", swinging, 30, 0.0},
                      // Limbs that change length, pass through zero, lose their direction.
                      SamplingCase{"StretchingAt7", stretching, 7, 0.0},
                      // Cut short: the page loops at the duration, not the loop.
                      SamplingCase{"EverythingFor1Point25SecondsAt120", everything, 120, 1.25},
                      // Two figures, one standing two units off facing the
                      // other, each jumping in turn, one turning round.
                      SamplingCase{"TwoFiguresOfASceneAt30", nullptr, 30, 0.0, twoJumpingFigures}),
    [](const ::testing::TestParamInfo<SamplingCase>& info) { return std::string(info.param.name); });

// The page starts at the export's camera and size, with numbers written the
// C way also on a German desktop: the same bytes as under C.
TEST(PageFile, StartsAtTheExportsCameraWrittenTheCWay) {
    ASSERT_TRUE(haveGermanLocale()) << "no German locale, and localedef could not make one";
    const TempDir dir;
    std::filesystem::create_directory(dir.file("c"));
    std::filesystem::create_directory(dir.file("de"));
    ExportRequest request = requestFor(dir.file("c/walk.html"));
    request.view.width = 320;
    request.view.height = 480;
    request.view.yaw = 22.5f;
    request.view.pitch = -40.25f;
    request.view.distance = 7.125f;
    AnimationSampler sampler = planned(swinging(), 30);
    const std::string plain = writtenPage(sampler, request);
    std::string german;
    {
        GermanLocaleScope locale;
        ASSERT_TRUE(locale.writesDecimalComma());
        request.output = dir.file("de/walk.html");
        german = writtenPage(sampler, request);
    }
    EXPECT_TRUE(german == plain);
    const std::string data = dataOf(plain);
    EXPECT_EQ(between(data, "\"size\":[", "]"), "320,480");
    EXPECT_EQ(between(data, "\"camera\":{", "}"),
              "\"yaw\":22.5,\"pitch\":-40.25,\"distance\":7.125,\"fieldOfView\":90,\"near\":1,\"far\":10000");
    EXPECT_EQ(between(data, "\"lineWidth\":", ","), "4");
    EXPECT_EQ(between(data, "\"headRadius\":", ","), "0.4");
    EXPECT_NE(plain.find("<canvas id=\"zorvalit-figure\" width=\"320\" height=\"480\">"), std::string::npos);
    EXPECT_NE(plain.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
              std::string::npos);
}

// With --fit the page starts at the camera the pictures take: the distance
// fitCamera gives, and the scene moved so that its target is the origin the
// player turns about.
TEST(PageFile, StartsAtTheFittedCameraWithFit) {
    const TempDir dir;
    ExportRequest request = requestFor(dir.file("fit.html"));
    request.view.fit = true;
    request.view.yaw = 30.0f;
    request.view.pitch = -20.0f;
    AnimationSampler fitted = scene_fixtures::plannedScene(scene_fixtures::jumpingScene(), 30);
    const CameraAim aim = fitCamera(fitted, request.view);
    // The second figure stands two units along +z: the aim is off the origin.
    ASSERT_GT(aim.target.z, 0.5f);
    AnimationSampler sampler = scene_fixtures::plannedScene(scene_fixtures::jumpingScene(), 30);
    const std::string data = dataOf(writtenPage(sampler, request));
    EXPECT_EQ(std::strtof(between(data, "\"distance\":", ",").c_str(), nullptr), aim.distance);
    EXPECT_EQ(between(data, "\"yaw\":", ","), "30");
    const std::vector<std::string> figures = figuresOf(data);
    ASSERT_EQ(figures.size(), 2u);
    for (std::int32_t f = 0; f < 2; ++f) {
        SCOPED_TRACE("figure " + std::to_string(f + 1));
        expectPositions(figures[std::size_t(f)], sampler.count(), [&](std::int64_t k, Vec3 (&joints)[kLimbCount]) {
            sampler.placedJointsAt(k, f, joints);
            for (Vec3& p : joints) p = {p.x - aim.target.x, p.y - aim.target.y, p.z - aim.target.z};
        });
    }
}

// --figure leaves the page one figure: the one it names, by name or number,
// in its colour and where the scene puts it.
TEST(PageFile, HoldsOnlyTheFigureFigureNames) {
    const Scene scene = scene_fixtures::jumpingScene("Blue");
    AnimationSampler whole = scene_fixtures::plannedScene(scene, 30);
    for (const char* asked : {"Blue", "2"}) {
        SCOPED_TRACE(asked);
        const TempDir dir;
        ExportRequest request = requestFor(dir.file("one.html"));
        request.figure = asked;
        Outcome status;
        ASSERT_EQ(exportScene(scene, request, ExportProgress{}, &status), 0) << describe(status);
        const std::string data = dataOf(readFile(request.output));
        const std::vector<std::string> figures = figuresOf(data);
        ASSERT_EQ(figures.size(), 1u) << data.substr(0, 400);
        EXPECT_EQ(between(figures[0], "\"colour\":\"", "\""), hexOf(kFigurePalette[1]));
        EXPECT_EQ(between(data, "\"samples\":", ","), std::to_string(whole.count()));
        expectPositions(figures[0], whole.count(),
                        [&](std::int64_t k, Vec3 (&joints)[kLimbCount]) { whole.placedJointsAt(k, 1, joints); });
    }
}

// The player in the page is the repository's script, byte for byte, and
// the page asks for no other file.
TEST(PageFile, HoldsThePlayerScriptAndNothingFromElsewhere) {
    const TempDir dir;
    AnimationSampler sampler = planned(swinging(), 30);
    const std::string page = writtenPage(sampler, requestFor(dir.file("walk.html")));
    const std::string player = readFile(sourceDir() + "/src/export/page/player.js");
    ASSERT_FALSE(player.empty());
    EXPECT_EQ(between(page, "</script>\n<script>\n", "</script>\n</body>"), player);
    for (const char* reference : {"src=", "href=", "url(", "import", "http:", "https:", "fetch("}) {
        EXPECT_EQ(page.find(reference), std::string::npos) << reference;
    }
}

// The title is the output's name; what HTML would read as markup is escaped.
TEST(PageFile, TitleIsTheNameWithMarkupEscaped) {
    const TempDir dir;
    AnimationSampler sampler = planned(swinging(), 30);
    const std::string page = writtenPage(sampler, requestFor(dir.file("a<b>&\"c\".tar.html")));
    EXPECT_EQ(between(page, "<title>", "</title>"), "a&lt;b&gt;&amp;&quot;c&quot;.tar");
}

// At most 100 KB and 50 bytes per joint and sample: the default animation,
// and ten minutes at 120 samples a second.
TEST(PageFile, StaysWithinItsBudget) {
    FrameSequence standard;
    ASSERT_GT(standard.loadReplacing((sourceDir() + "/data/generic.sff").c_str()), 0);
    FrameList long_frames;
    for (int i = 0; i < 10; ++i) {
        long_frames.push_back(posed({{ARMUPR, 0.3f * float(i), 0, 0, 0}, {LEGUPL, 0, 0.1f * float(i), 0, 0}}, 60000,
                                    3, SINUS));
    }
    struct Budget {
        const char* name;
        FrameSequence animation;
        std::int32_t rate;
    };
    for (const Budget& budget : {Budget{"default", standard, 30}, Budget{"ten minutes", sequenceOf(long_frames), 120}}) {
        SCOPED_TRACE(budget.name);
        const TempDir dir;
        AnimationSampler sampler = planned(budget.animation, budget.rate);
        const std::string page = writtenPage(sampler, requestFor(dir.file("walk.html")));
        ASSERT_FALSE(page.empty());
        const std::size_t allowed = 100000 + 50 * kLimbCount * std::size_t(sampler.count());
        EXPECT_LE(page.size(), allowed) << sampler.count() << " samples";
    }
}

// The same budget per joint and sample of every figure: sixteen of them.
TEST(PageFile, StaysWithinItsBudgetForAScene) {
    Scene scene = scene_fixtures::jumpingScene();
    while (scene.figureCount() < 16) scene.addCopyOf(scene.figureCount() - 1);
    const TempDir dir;
    AnimationSampler sampler = scene_fixtures::plannedScene(scene, 120);
    const std::string page = writtenPage(sampler, requestFor(dir.file("scene.html")));
    ASSERT_EQ(figuresOf(dataOf(page)).size(), 16u);
    const std::size_t allowed = 100000 + 50 * kLimbCount * 16 * std::size_t(sampler.count());
    EXPECT_LE(page.size(), allowed) << sampler.count() << " samples";
}

struct FailureCase {
    const char* name;
    int code;
    bool limitSize;
    bool cancel;
};

class PageFailures : public ::testing::TestWithParam<FailureCase> {};

// A page that cannot be written whole leaves the earlier page as it was and
// no other file.
TEST_P(PageFailures, LeaveTheEarlierPageAsItWas) {
    const TempDir dir;
    ASSERT_TRUE(writeFile(dir.file("walk.html"), "an earlier page"));
    AnimationSampler sampler = planned(everything(), 60);
    std::atomic<bool> stop{GetParam().cancel};
    ExportProgress progress;
    progress.cancel = &stop;
    Outcome status;
    int result;
    {
        const FileSizeLimit limit(GetParam().limitSize ? 8192 : RLIM_INFINITY);
        result = exportPlanned(sampler, requestFor(dir.file("walk.html")), progress, &status);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(status.code, GetParam().code) << describe(status);
    EXPECT_EQ(readFile(dir.file("walk.html")), "an earlier page");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"walk.html"});
}

INSTANTIATE_TEST_SUITE_P(Ways, PageFailures,
                         ::testing::Values(FailureCase{"AFullDisk", kExportSystemError, true, false},
                                           FailureCase{"Cancelled", kExportCancelled, false, true}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
