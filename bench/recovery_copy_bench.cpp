// SPDX-License-Identifier: GPL-3.0-or-later
// A recovery write of 100 000 frames on its thread: turning the document
// into the file's bytes (the longest a change of the document made meanwhile
// waits), and the whole write as the editor makes it, private and flushed
// before it is renamed over the copy (the most the copy on disk lags behind
// the start of the write). The directory is $TMPDIR, or
// /tmp. What the preview sees meanwhile: bench/recovery_tick_time.cpp.

#include "anim/animation_bytes.h"
#include "anim/animation_snapshot.h"
#include "anim/frame_sequence.h"
#include "recovery/recovery_files.h"
#include "storage/background_write.h"
#include "storage/file_report.h"
#include "support/temp_dir.h"
#include "support/varied_frames.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const FrameSequence& document(std::int32_t count) {
    static FrameSequence frames;
    if (frames.count() != count) {
        frames.clear();
        for (std::int32_t k = 0; k < count; ++k) frames.append(variedFrame(k));
        frames.rebuildHierarchy(kLimbParents);
    }
    return frames;
}

void BM_EncodeForRecovery(benchmark::State& state) {
    const FrameSequence& frames = document(static_cast<std::int32_t>(state.range(0)));
    std::vector<unsigned char> bytes;
    encodeAnimation(frames, bytes);   // as from the second write on: the storage is there
    for (auto _ : state) {
        encodeAnimation(frames, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void makeAll(void* snapshot) { static_cast<AnimationSnapshot*>(snapshot)->makeAll(); }

// The editor's writer of the copy (panel/files/document_recovery.cpp).
std::int32_t writePrivateCopy(const char* name, const unsigned char* data, std::size_t size, Outcome* status) {
    Outcome why;
    if (replaceRecoveryFile(name, data, size, &why) != 0) {
        return reportSystemError(status, kFileWriteFailed, why.name.c_str(), why.error);
    }
    return reportSuccess(status);
}

void BM_BackgroundRecoveryWrite(benchmark::State& state) {
    TempDir dir("zorvalit-recovery-bench");
    if (dir.path.empty()) std::abort();
    const std::string name = dir.file("copy.sff");
    const FrameSequence& frames = document(static_cast<std::int32_t>(state.range(0)));
    AnimationSnapshot snapshot;
    BackgroundWrite write;
    write.writer = writePrivateCopy;
    bool ok = true;
    for (auto _ : state) {
        snapshot.begin(frames);
        write.start(name, snapshot.data(), snapshot.size(), makeAll, nullptr, &snapshot);
        ok = write.finish(nullptr) == 0 && ok;
    }
    if (!ok) state.SkipWithError("a write failed");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(snapshot.size()));
}

}  // namespace

BENCHMARK(BM_EncodeForRecovery)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundRecoveryWrite)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
