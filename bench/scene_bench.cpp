// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes of many figures. A playback tick's model work for 16 and for 64
// figures: every figure blended, solved and placed (goal: at most 1
// microsecond per figure), over ticks inside a transition and over ticks that
// start one (every figure's transition prepared first). Loading a scene of 16
// figures and 10 000 frames (goal: at most 1 s), and what one figure-frame of
// it costs in memory against a frame of a 10 000-frame animation file loaded
// today (goal: no more). The directory is $TMPDIR, or /tmp.

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "anim/scene_file.h"
#include "pose/kinematics.h"
#include "reasons/reason.h"
#include "support/temp_dir.h"
#include "support/varied_scene.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// What the caller of a tick holds: every figure's blended pose and
// placement, and the placed joints.
struct TickOutput {
    std::array<Frame, kMaxFigures> poses{};
    std::array<Placement, kMaxFigures> placements{};
    Vec3 joints[kMaxFigures][kLimbCount];
};

void tick(const Scene& scene, std::int32_t frame, float t, TickOutput& out) {
    scene.blend(frame, t, out.poses.data(), out.placements.data());
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        solvePose(out.poses[std::size_t(f)]);
        placeJoints(out.poses[std::size_t(f)], out.placements[std::size_t(f)], out.joints[f]);
    }
}

void BM_SceneTick(benchmark::State& state) {
    const auto figures = static_cast<std::int32_t>(state.range(0));
    Scene scene = variedScene(figures, 2);
    scene.prepareBlend(0);
    static TickOutput out;
    float t = 0.0f;
    for (auto _ : state) {
        tick(scene, 0, t, out);
        benchmark::DoNotOptimize(out.joints[figures - 1][FEETL]);
        benchmark::ClobberMemory();
        t = t < 1.0f ? t + 1.0f / 1024 : 0.0f;
    }
    state.counters["ns_per_figure"] = benchmark::Counter(double(state.iterations()) * figures,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneTick)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The tick that starts a transition: every figure prepared towards the next
// frame, then blended, solved and placed.
void BM_SceneTickStartingATransition(benchmark::State& state) {
    const auto figures = static_cast<std::int32_t>(state.range(0));
    Scene scene = variedScene(figures, 8);
    static TickOutput out;
    std::int32_t frame = 0;
    for (auto _ : state) {
        scene.prepareBlend(frame);
        tick(scene, frame, 0.0f, out);
        benchmark::DoNotOptimize(out.joints[figures - 1][FEETL]);
        benchmark::ClobberMemory();
        frame = (frame + 1) % scene.count();
    }
    state.counters["ns_per_figure"] = benchmark::Counter(double(state.iterations()) * figures,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneTickStartingATransition)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

constexpr std::int32_t kLoadFigures = 16;
constexpr std::int32_t kLoadFrames = 10000;

struct Files {
    TempDir dir{"zorvalit-bench"};
    std::string scene = dir.file("large.zscene");
    std::string animation = dir.file("large.sff");

    Files() {
        const Scene large = variedScene(kLoadFigures, kLoadFrames);
        Outcome status;
        if (saveScene(large, scene.c_str(), &status) != 0 || large.poses(0).save(animation.c_str(), &status) != 0) {
            scene.clear();
        }
    }
};

const Files& files() {
    static const Files made;
    return made;
}

void BM_LoadScene16x10000(benchmark::State& state) {
    if (files().scene.empty()) return state.SkipWithError("the scene could not be saved");
    for (auto _ : state) {
        Scene scene;
        Outcome status;
        if (loadScene(files().scene.c_str(), scene, &status) != kLoadFrames) {
            return state.SkipWithError(describe(status).c_str());
        }
        benchmark::DoNotOptimize(scene.frameAt(kLoadFigures - 1, kLoadFrames - 1));
    }
}
BENCHMARK(BM_LoadScene16x10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a frame of a loaded animation took before documents had figures (its
// children lists were 15-byte arrays then): a figure-frame must cost no more.
constexpr double kFrameBytesBeforeScenes = 1356;

// The storage a loaded scene's figure-frame takes (its frame and its
// placement), beside a frame of a loaded animation file now and before.
void BM_MemoryPerFigureFrame(benchmark::State& state) {
    if (files().scene.empty()) return state.SkipWithError("the scene could not be saved");
    double perFigureFrame = 0;
    double perFrame = 0;
    for (auto _ : state) {
        Scene scene;
        FrameSequence animation;
        if (loadScene(files().scene.c_str(), scene) != kLoadFrames ||
            animation.loadReplacing(files().animation.c_str()) != kLoadFrames) {
            return state.SkipWithError("a file could not be loaded");
        }
        double bytes = 0;
        for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
            const SceneFigure& figure = scene.figureAt(f);
            bytes += double(figure.poses.allFrames().capacity() * sizeof(Frame) +
                            figure.placements.capacity() * sizeof(Placement) + sizeof(SceneFigure));
        }
        perFigureFrame = bytes / (double(kLoadFigures) * kLoadFrames);
        perFrame = double(animation.allFrames().capacity() * sizeof(Frame) + sizeof(FrameSequence)) / kLoadFrames;
    }
    state.counters["bytes_per_figure_frame"] = perFigureFrame;
    state.counters["bytes_per_animation_frame"] = perFrame;
    state.counters["bytes_per_frame_before_scenes"] = kFrameBytesBeforeScenes;
    state.counters["sizeof_Frame"] = sizeof(Frame);
    state.counters["sizeof_Placement"] = sizeof(Placement);
}
BENCHMARK(BM_MemoryPerFigureFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
