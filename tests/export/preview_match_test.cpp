// SPDX-License-Identifier: GPL-3.0-or-later
// An exported picture against the preview's own, under Xvfb.
#include "export/offscreen_renderer.h"
#include "export/sampling.h"

#include "anim/easing.h"
#include "editing/playback_clock.h"
#include "preview/preview_fixture.h"
#include "preview/scene.h"
#include "reasons/reason.h"
#include "support/scripted_clock.h"

#include <GL/glx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// Moments in frames whose half cycles last whole milliseconds, where a clock
// that ticks every millisecond is never late.
struct MatchCase {
    const char* name;
    std::int64_t sample;   // at 10 samples per second: whole milliseconds
    float yaw;
    float pitch;
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

// A thread has one current context at a time, and EGL refuses to take the
// place of another API's: the preview's GLX context steps aside while the
// offscreen one draws, and comes back for the window's closing.
struct PreviewContextAside {
    Display* display = glXGetCurrentDisplay();
    GLXDrawable drawable = glXGetCurrentDrawable();
    GLXContext context = glXGetCurrentContext();

    PreviewContextAside() { glXMakeCurrent(display, None, nullptr); }
    ~PreviewContextAside() { glXMakeCurrent(display, drawable, context); }
};

class ExportMatchesPreview : public PreviewTest, public ::testing::WithParamInterface<MatchCase> {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        fillEasingTable();
        playbackClock = PlaybackClock{};
        const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        Outcome status;
        FrameSequence loaded;
        ASSERT_GT(loaded.loadReplacing((std::string(source) + "/data/generic.sff").c_str(), &status), 1)
            << describe(status);
        scene = Scene::ofSequence(std::move(loaded));
    }
    void TearDown() override {
        playbackClock = PlaybackClock{};
        PreviewTest::TearDown();
    }

    FrameSequence& animation() { return scene.posesToEdit(0); }

    Scene scene;
    const ScriptedClock scripted;
};

TEST_P(ExportMatchesPreview, PixelForPixel) {
    const MatchCase& c = GetParam();
    constexpr std::int32_t kRate = 10;
    const std::uint32_t moment = std::uint32_t(c.sample * 1000 / kRate);

    // The preview plays to the moment on a clock that ticks every
    // millisecond.
    EditorState view;
    view.reset(&scene);
    view.playing = 1;
    scriptedNow = 0;
    startFrame(view, 0);
    PlaybackStep step;
    for (std::uint32_t now = 0; now <= moment; ++now) {
        scriptedNow = now;
        step = stepPlayback(view);
        if (now == moment) break;
        if (step.transitionOver) finishTransition(view);
    }
    ASSERT_FALSE(step.transitionOver) << "the moment falls on a frame's end";
    clearLikeTheTick();
    // Nothing is selected: the export highlights no limb.
    SceneView shown;
    shown.yaw = c.yaw;
    shown.pitch = c.pitch;
    Frame pose;
    drawBlended(shown, animation(), step.frame, step.factor, pose);
    const Picture preview = Picture::read();

    AnimationSampler sampler;
    Outcome status;
    ASSERT_GT(sampler.plan(animation(), SamplingOptions{kRate, 0.0}, &status), c.sample) << describe(status);
    RgbPicture exported;
    {
        const PreviewContextAside aside;
        ASSERT_NE(aside.context, nullptr);
        OffscreenRenderer renderer;
        ASSERT_EQ(renderer.open(kWidth, kHeight, &status), 0) << describe(status);
        ExportView camera;
        camera.yaw = c.yaw;
        camera.pitch = c.pitch;
        renderer.draw(sampler.poseAt(c.sample), camera, exported);
    }

    ASSERT_EQ(exported.width, kWidth);
    ASSERT_EQ(exported.height, kHeight);
    std::int64_t differing = 0;
    std::int64_t dark = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The preview's rows run from the bottom.
            const Rgb shown = preview.at(x, kHeight - 1 - y);
            const std::uint8_t* p = exported.pixel(x, y);
            if (shown.red != p[0] || shown.green != p[1] || shown.blue != p[2]) ++differing;
            if (isDark({p[0], p[1], p[2]})) ++dark;
        }
    }
    EXPECT_EQ(differing, 0);
    if (std::getenv("DUMP")) {
        std::FILE* f = std::fopen((std::string(c.name) + "-preview.ppm").c_str(), "wb");
        std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) for (int x = 0; x < kWidth; ++x) { const Rgb s = preview.at(x, kHeight - 1 - y); std::fputc(s.red, f); std::fputc(s.green, f); std::fputc(s.blue, f);}
        std::fclose(f);
        f = std::fopen((std::string(c.name) + "-export.ppm").c_str(), "wb");
        std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
        std::fwrite(exported.rgb.data(), 1, exported.rgb.size(), f);
        std::fclose(f);
    }
    // A figure was drawn at all.
    EXPECT_GT(dark, 1000);
}

INSTANTIATE_TEST_SUITE_P(Moments, ExportMatchesPreview,
                         ::testing::Values(MatchCase{"EarlyFromTheFront", 3, 0.0f, 0.0f},
                                           MatchCase{"SwingingBackTurned", 10, 35.0f, 20.0f},
                                           MatchCase{"MidwayFromAbove", 17, 0.0f, 30.0f},
                                           MatchCase{"LateFromBelowBehind", 40, 200.0f, 340.0f}),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

}  // namespace
