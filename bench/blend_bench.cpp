// SPDX-License-Identifier: GPL-3.0-or-later
// One playback tick's model work: the in-between pose and its joint positions.
// Goal: at most 1 microsecond per tick.

#include "anim/easing.h"
#include "anim/frame_sequence.h"
#include "editing/playback_clock.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

FrameSequence posesOf(int count) {
    FrameSequence sequence;
    for (int f = 0; f < count; ++f) {
        Frame frame;
        for (int i = 0; i < kLimbCount; ++i) {
            frame.limbs[i].angleXY = 0.3f * f + 0.05f * i;
            frame.limbs[i].angleYZ = -0.2f * f + 0.03f * i;
            frame.limbs[i].angleZX = 0.25f * f - 0.02f * i;
            frame.limbs[i].length = 0.5f + 0.1f * f;
        }
        frame.interval = 1000;
        frame.frequency = 1;
        sequence.append(frame);
    }
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

void BM_BlendAndSolve(benchmark::State& state) {
    FrameSequence sequence = posesOf(2);
    sequence.prepareBlend(0);
    float t = 0.0f;
    for (auto _ : state) {
        sequence.blend(0, t);
        benchmark::DoNotOptimize(sequence.solveBlendFrame());
        benchmark::ClobberMemory();
        t = t < 1.0f ? t + 1.0f / 1024 : 0.0f;
    }
}
BENCHMARK(BM_BlendAndSolve);

std::uint32_t tickCounter = 0;
std::uint32_t advancingCounter() { return tickCounter; }

// The same with the playback clock's step, as the editor's tick runs it, over
// eight frames of one second at one millisecond per tick (the last frame holds
// its pose, which copies instead of interpolating).
void BM_PlaybackTick(benchmark::State& state) {
    Scene scene = Scene::ofSequence(posesOf(8));
    FrameSequence& sequence = scene.posesToEdit(0);
    fillEasingTable();
    EditorState editor;
    editor.reset(&scene);
    millisecondCounter = advancingCounter;
    startFrame(editor, 0);
    for (auto _ : state) {
        ++tickCounter;
        const PlaybackStep step = stepPlayback(editor);
        sequence.blend(step.frame, step.factor);
        benchmark::DoNotOptimize(sequence.solveBlendFrame());
        if (step.transitionOver) finishTransition(editor);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaybackTick);

}  // namespace
