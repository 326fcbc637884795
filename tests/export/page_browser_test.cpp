// SPDX-License-Identifier: GPL-3.0-or-later
// The exported page in a real browser: Debian's Chromium, headless, with
// WebGL on SwiftShader, opened from file:// at "#t=SECONDS". It must show
// that sample and hold it, draw the figure where the PNG export of that
// sample draws it (the figure's pixels overlap by 95 % or more), report no
// error, ask for no other file, go on or stop at Space and a click, and
// turn at a finger's drag and zoom at the wheel. A scene's page shows every
// figure where the picture does, each in its colour.
#include "export/motion_fixtures.h"
#include "export/page_writer.h"
#include "export/picture_export.h"
#include "export/scene_fixtures.h"
#include "reasons/reason.h"
#include "support/command_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace motion_fixtures;

// The value of the report's line "KEY value", or "(none)".
std::string fact(const std::string& report, const std::string& key) {
    const std::size_t at = report.find(key + " ");
    if (at == std::string::npos || (at > 0 && report[at - 1] != '\n')) return "(none)";
    const std::size_t start = at + key.size() + 1;
    return report.substr(start, report.find('\n', start) - start);
}

struct BrowserCase {
    const char* name;
    FrameSequence (*animation)();
    std::int32_t rate;
    std::int32_t width;
    std::int32_t height;
    float yaw;
    float pitch;
    float distance;
    std::int64_t sample;   // the page is asked for this sample's time
    Scene (*scene)() = nullptr;   // sampled instead of the animation
    bool fit = false;
};

std::string hexOf(const Colour& colour) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return hex;
}

class PageInBrowser : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(PageInBrowser, ShowsTheSampleAsThePictureExportDrawsIt) {
    const BrowserCase& c = GetParam();
    const TempDir dir;
    ExportRequest request = requestFor(dir.file("walk.html"));
    request.sampling.rate = c.rate;
    request.view.width = c.width;
    request.view.height = c.height;
    request.view.yaw = c.yaw;
    request.view.pitch = c.pitch;
    request.view.distance = c.distance;
    request.view.fit = c.fit;
    AnimationSampler sampler;
    Outcome status;
    if (c.scene != nullptr) {
        ASSERT_GT(sampler.plan(c.scene(), request.sampling, &status), c.sample) << describe(status);
    } else {
        ASSERT_GT(sampler.plan(c.animation(), request.sampling, &status), c.sample) << describe(status);
    }
    std::string colours;
    for (std::int32_t f = 0; f < sampler.figureCount(); ++f) {
        colours += (f == 0 ? "" : ",") + hexOf(sampler.scene().colour(f));
    }
    ASSERT_EQ(writePage(sampler, request, ExportProgress{}, &status), 0) << describe(status);
    request.output = dir.file("walk.png");
    ASSERT_EQ(writePngPictures(sampler, request, ExportProgress{}, &status), 0) << describe(status);

    // The time as a person would type it: k / rate in ten decimals.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.10f", double(c.sample) / double(c.rate));
    char picture[32];
    std::snprintf(picture, sizeof picture, "walk-%04lld.png", static_cast<long long>(c.sample));
    const CommandRun check = runCommand("node '" + fromEnvironment("ZORVALIT_BUILD_DIR") + "/node/page_check.mjs' '" +
                          dir.file("walk.html") + "' '" + dir.file(picture) + "' " + std::to_string(c.width) + " " +
                          std::to_string(c.height) + " " + seconds + " '" + colours + "'");
    ASSERT_EQ(check.exitCode, 0) << check.output;
    const std::string& report = check.output;
    std::printf("%s", report.c_str());

    EXPECT_EQ(fact(report, "shown"), std::to_string(c.sample)) << report;
    EXPECT_EQ(fact(report, "canvas"), std::to_string(c.width) + "x" + std::to_string(c.height)) << report;
    EXPECT_GE(std::strtod(fact(report, "overlap").c_str(), nullptr), 0.95) << report;
    EXPECT_EQ(fact(report, "console-error"), "(none)") << report;
    EXPECT_EQ(fact(report, "request"), "(none)") << report;
    EXPECT_EQ(fact(report, "resources"), "0") << report;
    EXPECT_EQ(fact(report, "space-plays"), "yes") << report;
    EXPECT_EQ(fact(report, "space-holds"), "yes") << report;
    EXPECT_EQ(fact(report, "click-plays"), "yes") << report;
    EXPECT_EQ(fact(report, "touch-turns"), "yes") << report;
    EXPECT_EQ(fact(report, "wheel-zooms"), "yes") << report;
    // Each figure's lines and head: far more than the edges' blend of two.
    for (std::int32_t f = 0; f < sampler.figureCount(); ++f) {
        const std::string colour = hexOf(sampler.scene().colour(f));
        EXPECT_GE(std::strtol(fact(report, "colour " + colour).c_str(), nullptr, 10), 200) << colour << "\n"
                                                                                            << report;
    }
}

// As a loaded document has it: the blend frame, which the preview draws
// the samples in, given the rig's parents too.
FrameSequence built(FrameSequence animation) {
    animation.rebuildHierarchy(kLimbParents);
    return animation;
}
FrameSequence builtSwinging() { return built(swinging()); }
FrameSequence builtStretching() { return built(stretching()); }

FrameSequence defaultAnimation() {
    FrameSequence animation;
    animation.loadReplacing((fromEnvironment("ZORVALIT_SOURCE_DIR") + "/data/generic.sff").c_str());
    return animation;
}

Scene jumpingFigures() {
    Scene scene = scene_fixtures::jumpingScene();
    scene.rebuildHierarchy(kLimbParents);
    return scene;
}

INSTANTIATE_TEST_SUITE_P(
    Views, PageInBrowser,
    ::testing::Values(
        // The editor's start: the default animation, its camera and size.
        BrowserCase{"DefaultAnimationAndView", defaultAnimation, 30, 800, 600, 0.0f, 0.0f, 4.0f, 45},
        // Upright and narrow, as on a phone, turned and looked at from below.
        BrowserCase{"PortraitTurnedFromBelow", builtSwinging, 24, 360, 640, 135.0f, -30.0f, 4.0f, 17},
        // From above and farther away; lengths that change and pass through zero.
        BrowserCase{"StretchingFromAboveFarther", builtStretching, 30, 480, 360, -60.0f, 70.0f, 6.5f, 20},
        // Two figures facing each other, seen from the side as the second jumps.
        BrowserCase{"TwoFiguresFromTheSide", nullptr, 30, 640, 480, 75.0f, -10.0f, 5.0f, 20, jumpingFigures},
        // The same scene as --fit frames it, the first turning round as it lands.
        BrowserCase{"TwoFiguresFitted", nullptr, 30, 480, 480, 40.0f, 25.0f, 4.0f, 27, jumpingFigures, true}),
    [](const ::testing::TestParamInfo<BrowserCase>& info) { return std::string(info.param.name); });

}  // namespace
