// SPDX-License-Identifier: GPL-3.0-or-later
// The default animation exported as an MP4 at 30 samples per second and
// 800 x 600, beside the way round it replaces, in the same run: our PNG
// export, then ffmpeg encoding those pictures into the same kind of MP4
// (libx264 at the same quality, yuv420p, index first). The goal: the MP4
// takes no longer ("share_of_png_and_ffmpeg", percent, at most 100).
// BM_Mp4BySamples: the export's time against its number of samples (the
// loop held 1 to 8 times), which should grow linearly (the fitted "BigO"
// with a small "RMS").
#include "export/export_file.h"
#include "reasons/reason.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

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

bool exported(const FrameSequence& animation, const ExportRequest& request, benchmark::State& state) {
    Outcome status;
    if (exportAnimation(animation, request, ExportProgress{}, &status) == 0) return true;
    state.SkipWithError(describe(status).c_str());
    return false;
}

void BM_DefaultAnimationAsMp4(benchmark::State& state) {
    const FrameSequence animation = defaultAnimation();
    const TempDir dir("zorvalit-bench");
    ExportRequest request;
    request.output = dir.file("walk.mp4");
    ExportRequest pictures = request;
    pictures.output = dir.file("walk.png");
    const std::string ffmpeg = "ffmpeg -v error -y -framerate 30 -i '" + dir.file("walk-%04d.png") +
                               "' -c:v libx264 -crf 20 -pix_fmt yuv420p -movflags +faststart '" +
                               dir.file("ffmpeg.mp4") + "'";
    double roundabout = 0.0;
    double direct = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!exported(animation, pictures, state)) break;
        if (std::system(ffmpeg.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed: run scripts/install-deps");
            break;
        }
        const double byPictures = secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!exported(animation, request, state)) break;
        const double byVideo = secondsSince(start);
        state.SetIterationTime(byVideo);
        roundabout += byPictures;
        direct += byVideo;
    }
    state.counters["png_and_ffmpeg_s"] = roundabout / double(state.iterations());
    state.counters["share_of_png_and_ffmpeg"] = direct / roundabout * 100.0;
}
BENCHMARK(BM_DefaultAnimationAsMp4)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_Mp4BySamples(benchmark::State& state) {
    const FrameSequence animation = defaultAnimation();
    const TempDir dir("zorvalit-bench");
    ExportRequest request;
    request.output = dir.file("walk.mp4");
    request.plays = std::int32_t(state.range(0));
    for (auto _ : state) {
        if (!exported(animation, request, state)) break;
    }
    // 147 samples in one loop at 30 per second.
    state.SetComplexityN(state.range(0) * 147);
}
BENCHMARK(BM_Mp4BySamples)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
