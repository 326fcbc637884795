// SPDX-License-Identifier: GPL-3.0-or-later
// The model work of one playback step that ends a transition: the tick that
// sees the interval run out, then the start of the next frame's transition
// (clock, total duration, prepared blend). It must cost the same for a short
// and a very long document. Goal: at most 2 microseconds per step at both
// sizes.

#include "editing/editor_state.h"
#include "anim/frame_sequence.h"
#include "editing/playback_clock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

std::uint32_t scriptedNow = 0;
std::uint32_t scriptedCounter() { return scriptedNow; }

FrameSequence posesOf(std::int32_t count) {
    FrameList frames(static_cast<std::size_t>(count));
    for (std::int32_t f = 0; f < count; ++f) {
        Frame& frame = frames[static_cast<std::size_t>(f)];
        for (int i = 0; i < kLimbCount; ++i) {
            frame.limbs[i].angleXY = 0.3f * float(f % 7) + 0.05f * i;
            frame.limbs[i].angleYZ = -0.2f * float(f % 5) + 0.03f * i;
            frame.limbs[i].angleZX = 0.25f * float(f % 3) - 0.02f * i;
            frame.limbs[i].length = 0.5f + 0.1f * float(f % 4);
        }
        frame.interval = 40;
        frame.frequency = 1;
    }
    FrameSequence sequence;
    sequence.assignAll(std::move(frames));
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

void BM_TransitionStep(benchmark::State& state) {
    Scene scene = Scene::ofSequence(posesOf(static_cast<std::int32_t>(state.range(0))));
    EditorState editor;
    editor.reset(&scene);
    millisecondCounter = scriptedCounter;
    scriptedNow = 0;
    startFrame(editor, 0);
    for (auto _ : state) {
        scriptedNow += 40;
        const PlaybackStep step = stepPlayback(editor);
        if (step.transitionOver) finishTransition(editor);
        benchmark::DoNotOptimize(step);
        benchmark::DoNotOptimize(playbackClock.animationDuration);
    }
}
BENCHMARK(BM_TransitionStep)->Arg(2)->Arg(1000000);

}  // namespace
