// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: the heap an undo step holds, and the time of an undo of a
// one-frame change on a 2- and a 100 000-frame document. Goal: a one-frame
// step holds about one frame's stored fields, and its undo takes the same
// time at any document size.

#include "history/edit_history.h"
#include "pose/standing_pose.h"
#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

FrameSequence documentOf(std::int32_t count) {
    FrameSequence document;
    Frame frame = standingFrame();
    frame.interval = 500;
    frame.frequency = 1;
    document.assignAll(FrameList(std::size_t(count), frame));
    document.rebuildHierarchy(kLimbParents);
    return document;
}

// An angle of one limb in the middle frame, as the panel's spin makes it.
void recordAngleChange(EditHistory& history, FrameSequence& document, float delta) {
    const std::int32_t frame = document.count() / 2;
    history.begin(document, 0, frame, 1, {frame, TORSO});
    document.adjustLimb(frame, TORSO, delta, 0.0f, 0.0f, 0.0f, 1);
    history.end(document, {frame, TORSO});
}

// Each iteration undoes the change and redoes it; per_undo is the time of one.
void BM_UndoOfAOneFrameChange(benchmark::State& state) {
    FrameSequence document = documentOf(std::int32_t(state.range(0)));
    EditHistory history;
    recordAngleChange(history, document, 0.25f);
    for (auto _ : state) {
        history.undo(document, nullptr);
        history.redo(document, nullptr);
        benchmark::DoNotOptimize(document.frameAt(document.count() / 2).limbs[TORSO].angleXY);
    }
    state.counters["per_undo"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoOfAOneFrameChange)->Arg(2)->Arg(100000)->Unit(benchmark::kNanosecond);

// The heap 1000 one-frame steps hold, per step, and what the history counts
// against its 64 MB for them.
void BM_BytesPerOneFrameStep(benchmark::State& state) {
    constexpr int kSteps = 1000;
    FrameSequence document = documentOf(std::int32_t(state.range(0)));
    double heapPerStep = 0;
    double countedPerStep = 0;
    for (auto _ : state) {
        const std::int64_t before = counting_allocator::liveBytes;
        EditHistory history;
        for (int i = 0; i < kSteps; ++i) recordAngleChange(history, document, 0.001f);
        heapPerStep = double(counting_allocator::liveBytes - before) / kSteps;
        countedPerStep = double(history.bytes()) / kSteps;
    }
    state.counters["heap_bytes_per_step"] = heapPerStep;
    state.counters["counted_bytes_per_step"] = countedPerStep;
    state.counters["stored_frame_bytes"] = sizeof(StoredFrame);
}
BENCHMARK(BM_BytesPerOneFrameStep)->Arg(2)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A Load over a 100 000-frame document: the step holds the old frames.
void BM_LoadStepOf100000Frames(benchmark::State& state) {
    FrameSequence document = documentOf(100000);
    const FrameList loaded(100000, standingFrame());
    double heapBytes = 0;
    for (auto _ : state) {
        EditHistory history;
        const std::int64_t before = counting_allocator::liveBytes;
        history.begin(document, 0, 0, document.count(), {});
        document.assignAll(loaded);
        history.end(document, {});
        heapBytes = double(counting_allocator::liveBytes - before);
        history.undo(document, nullptr);
    }
    state.counters["step_heap_bytes"] = heapBytes;
}
BENCHMARK(BM_LoadStepOf100000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
