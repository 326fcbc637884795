// SPDX-License-Identifier: GPL-3.0-or-later
// The default animation exported as a GIF at 30 samples per second and
// 800 x 600, beside drawing the same samples offscreen without encoding, in
// the same run. The goal: encoding (palette, changed rectangle, LZW, the
// file) adds at most 50 % to the drawing time ("encoding_share", percent).
// "gif_bytes" is the size of the file. Both passes open their own context,
// as an export does.
#include "export/export_file.h"
#include "export/offscreen_renderer.h"
#include "reasons/reason.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

namespace {

FrameSequence defaultAnimation() {
    FrameSequence animation;
    Outcome status;
    if (animation.loadReplacing(ZORVALIT_DEFAULT_ANIMATION, &status) < 1) std::abort();
    return animation;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void drawOnly(const FrameSequence& animation, const ExportRequest& request) {
    AnimationSampler sampler;
    Outcome status;
    OffscreenRenderer renderer;
    if (sampler.plan(animation, request.sampling, &status) < 0 ||
        renderer.open(request.view.width, request.view.height, &status) != 0) {
        std::abort();
    }
    RgbPicture picture;
    for (std::int64_t k = 0; k < sampler.count(); ++k) {
        renderer.draw(sampler.poseAt(k), request.view, picture);
        benchmark::DoNotOptimize(picture.rgb.data());
    }
}

void BM_DefaultAnimationAsGif(benchmark::State& state) {
    const FrameSequence animation = defaultAnimation();
    const TempDir dir("zorvalit-bench");
    ExportRequest request;
    request.output = dir.file("walk.gif");
    double drawing = 0.0;
    double exporting = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        drawOnly(animation, request);
        const double drawn = secondsSince(start);
        start = std::chrono::steady_clock::now();
        Outcome status;
        if (exportAnimation(animation, request, ExportProgress{}, &status) != 0) {
            state.SkipWithError(describe(status).c_str());
        }
        const double exported = secondsSince(start);
        state.SetIterationTime(exported);
        drawing += drawn;
        exporting += exported;
    }
    struct stat info {};
    ::stat(request.output.c_str(), &info);
    state.counters["draw_only_s"] = drawing / double(state.iterations());
    state.counters["encoding_share"] = (exporting - drawing) / drawing * 100.0;
    state.counters["gif_bytes"] = double(info.st_size);
}
BENCHMARK(BM_DefaultAnimationAsGif)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
