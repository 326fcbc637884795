// SPDX-License-Identifier: GPL-3.0-or-later
// Figure > Add Figure in a scene of 16 figures and 10 000 frames, every
// figure-frame its own pose and placement, through the editing session as
// the menu runs it: the bytes the history counts for its step, the heap the
// step holds once undone (when it holds the figure), the time of the command,
// of its undo and of its redo, and how many of four steps (a limb change,
// then three Add Figures) the history's 64 MB keep. Goal: a step of about
// one figure's frames, never the scene's, so that no earlier step is lost.

#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/figure_commands.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "support/counting_allocator.h"
#include "support/varied_scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

void startSession(const Scene& scene) {
    session.scene = scene;
    session.state.reset(&session.scene);
    session.state.currentFrame = scene.count() / 2;
    session.state.selectedLimb = ARMUPR;
    session.state.selectedFigure = scene.figureCount() / 2;
    startEditingDocument("bench.zscene");
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_AddFigureStep(benchmark::State& state) {
    startSession(variedScene(std::int32_t(state.range(0)), std::int32_t(state.range(1))));
    double counted = 0;
    double heldOnceUndone = 0;
    double addMs = 0;
    double undoMs = 0;
    double redoMs = 0;
    for (auto _ : state) {
        clearUndoHistory();
        const std::int64_t heapBefore = counting_allocator::liveBytes;
        auto start = std::chrono::steady_clock::now();
        addFigure();
        addMs += millisecondsSince(start);
        counted = double(session.history.bytes());
        start = std::chrono::steady_clock::now();
        undoChange();
        undoMs += millisecondsSince(start);
        heldOnceUndone = double(counting_allocator::liveBytes - heapBefore);
        start = std::chrono::steady_clock::now();
        redoChange();
        redoMs += millisecondsSince(start);
        undoChange();
    }
    const double runs = double(state.iterations());
    state.counters["counted_step_bytes"] = counted;
    state.counters["heap_held_once_undone"] = heldOnceUndone;
    state.counters["add_ms"] = addMs / runs;
    state.counters["undo_ms"] = undoMs / runs;
    state.counters["redo_ms"] = redoMs / runs;
}
BENCHMARK(BM_AddFigureStep)->Args({16, 10000})->Unit(benchmark::kMillisecond);

void BM_StepsKeptAfterThreeAddFigures(benchmark::State& state) {
    const Scene scene = variedScene(16, 10000);
    double kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startSession(scene);
        state.ResumeTiming();
        adjustSelectedLimb(kAngleXY, 0.5);
        for (int k = 0; k < 3; ++k) addFigure();
        kept = double(session.history.stepCount());
    }
    state.counters["steps_kept_of_4"] = kept;
}
BENCHMARK(BM_StepsKeptAfterThreeAddFigures)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
