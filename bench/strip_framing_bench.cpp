// SPDX-License-Identifier: GPL-3.0-or-later
// The strip's framing of a scene: worked out from every figure-frame, and
// followed after a change of one frame, as the strip does on each motion
// event of a drag. Goal: the second does not grow with the frames: 16 x 100
// and 16 x 10 000 figures x frames cost the same (a frame's figures are
// solved again, so 16 figures cost about 16 times one).

#include "anim/scene.h"
#include "panel/strip/followed_framing.h"
#include "panel/strip/thumbnail_framing.h"
#include "pose/standing_pose.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// `figures` walkers side by side, each a little further along x in every frame.
Scene walkingScene(std::int32_t figures, std::int32_t frames) {
    std::vector<SceneFigure> all;
    for (std::int32_t f = 0; f < figures; ++f) {
        SceneFigure figure;
        figure.name = "Figure " + std::to_string(f + 1);
        figure.colour = kFigurePalette[f % kFigurePaletteSize];
        Frame frame = standingFrame();
        frame.interval = 100;
        figure.poses.assignAll(FrameList(std::size_t(frames), frame));
        figure.poses.rebuildHierarchy(kLimbParents);
        for (std::int32_t i = 0; i < frames; ++i) figure.placements.push_back({0.01f * i, 0, 1.5f * f, 0});
        all.push_back(std::move(figure));
    }
    return Scene::ofFigures(std::move(all));
}

void BM_FramingOfTheWholeScene(benchmark::State& state) {
    const Scene scene = walkingScene(std::int32_t(state.range(0)), std::int32_t(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(framingOf(scene));
}
BENCHMARK(BM_FramingOfTheWholeScene)->Args({1, 100})->Args({16, 10000})->Unit(benchmark::kMicrosecond);

// One limb of the middle frame of the first figure turned a little, as a
// drag turns it, and the framing followed over the one frame the change
// notes.
void BM_FramingAfterOneFrameChanged(benchmark::State& state) {
    Scene scene = walkingScene(std::int32_t(state.range(0)), std::int32_t(state.range(1)));
    const std::int32_t middle = scene.count() / 2;
    FollowedFraming followed;
    followed.rebuild(scene);
    float turn = 0.01f;
    for (auto _ : state) {
        scene.adjustLimb(0, middle, ARMUPR, turn, 0, 0, 0, 1);
        turn = -turn;
        followed.follow(scene, middle, 1, 1);
        benchmark::DoNotOptimize(followed.framing());
    }
}
BENCHMARK(BM_FramingAfterOneFrameChanged)->Args({1, 100})->Args({16, 100})->Args({16, 10000})->Unit(benchmark::kMicrosecond);

}  // namespace
