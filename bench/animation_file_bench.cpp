// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a 100 000-frame animation file (23.3 MB), each beside a
// plain read and a plain write + fsync of the same bytes in the same
// directory; and refusing a file that announces 2 147 483 647 frames, once
// 4 bytes long and once sparse and as long as the count says (500 GB that
// occupy no disk). The directory is $TMPDIR, or /tmp.

#include "anim/frame_sequence.h"
#include "reasons/reason.h"
#include "support/counting_allocator.h"
#include "support/temp_dir.h"
#include "support/varied_frames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>


namespace {

constexpr std::int32_t kLargeFrameCount = 100000;

// A private directory with the files the benchmarks read and write, made once.
struct Workspace {
    TempDir dir{"zorvalit-bench"};
    std::string large = dir.file("large.sff");            // 100 000 frames, as save writes them
    std::string plainCopy = dir.file("plain.sff");        // target of the plain writes
    std::string savedCopy = dir.file("saved.sff");        // target of the saves
    std::string hugeCount = dir.file("huge-count.sff");   // 4 bytes: a count of 2 147 483 647
    FrameSequence frames;
    std::unique_ptr<unsigned char[]> image;  // the large file's bytes
    std::size_t imageSize = 0;

    Workspace() {
        if (dir.path.empty()) std::abort();

        FrameList made(kLargeFrameCount);
        for (std::int32_t k = 0; k < kLargeFrameCount; ++k) made[k] = variedFrame(k);
        frames.assignAll(std::move(made));
        if (frames.save(large.c_str()) != 0) std::abort();

        struct stat info {};
        if (::stat(large.c_str(), &info) != 0) std::abort();
        imageSize = static_cast<std::size_t>(info.st_size);
        image.reset(new unsigned char[imageSize]);
        const int fd = ::open(large.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, image.get(), imageSize) != static_cast<ssize_t>(imageSize)) std::abort();
        ::close(fd);

        const unsigned char count[4] = {0xFF, 0xFF, 0xFF, 0x7F};
        const int out = ::open(hugeCount.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || ::write(out, count, sizeof count) != 4) std::abort();
        ::close(out);
    }
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

void BM_PlainRead(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        const int fd = ::open(w.large.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        ::fstat(fd, &info);
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[static_cast<std::size_t>(info.st_size)]);
        if (::read(fd, buffer.get(), static_cast<std::size_t>(info.st_size)) != info.st_size) {
            state.SkipWithError("short read");
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(w.imageSize));
}

void BM_Load(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        auto s = std::make_unique<FrameSequence>();
        if (s->load(w.large.c_str()) != 0 || s->count() != kLargeFrameCount) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(s->allFrames().data());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(w.imageSize));
}

// Loading again into a cleared sequence, which keeps its storage: the frames
// are written into memory that is already mapped.
void BM_LoadIntoClearedSequence(benchmark::State& state) {
    Workspace& w = workspace();
    FrameSequence s;
    for (auto _ : state) {
        s.clear();
        if (s.load(w.large.c_str()) != 0 || s.count() != kLargeFrameCount) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(s.allFrames().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(w.imageSize));
}

// What load cannot do without: storage for 100 000 zeroed frames, made and
// touched as a fresh load makes it (sizeof(Frame) bytes each).
void BM_FrameStorageAlone(benchmark::State& state) {
    for (auto _ : state) {
        auto frames = std::make_unique<FrameList>();
        frames->reserve(kLargeFrameCount);
        for (std::int32_t k = 0; k < kLargeFrameCount; ++k) frames->emplace_back();
        benchmark::DoNotOptimize(frames->data());
        state.PauseTiming();
        frames.reset();
        state.ResumeTiming();
    }
    state.counters["bytesPerFrame"] = double(sizeof(Frame));
}

void BM_PlainWriteFsync(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        const int fd = ::open(w.plainCopy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (::write(fd, w.image.get(), w.imageSize) != static_cast<ssize_t>(w.imageSize) || ::fsync(fd) != 0) {
            state.SkipWithError("plain write failed");
        }
        ::close(fd);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(w.imageSize));
}

void BM_Save(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        if (w.frames.save(w.savedCopy.c_str()) != 0) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(w.imageSize));
}

// Refused from the file's length alone: no frame storage, no buffer for the
// records it claims.
void BM_LoadHugeCount(benchmark::State& state) {
    Workspace& w = workspace();
    FrameSequence s;
    Outcome status;
    std::uint64_t calls = 0;
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    std::uint64_t largest = 0;
    for (auto _ : state) {
        const std::uint64_t countBefore = counting_allocator::allocations.load();
        const std::uint64_t bytesBefore = counting_allocator::allocatedBytes.load();
        counting_allocator::largestAllocation = 0;
        if (s.load(w.hugeCount.c_str(), &status) != -1 || status.code != kFileTruncated) {
            state.SkipWithError("not refused as truncated");
        }
        allocations += counting_allocator::allocations.load() - countBefore;
        bytes += counting_allocator::allocatedBytes.load() - bytesBefore;
        largest = std::max<std::uint64_t>(largest, counting_allocator::largestAllocation.load());
        ++calls;
    }
    state.counters["allocations"] = double(allocations) / double(calls ? calls : 1);
    state.counters["allocatedBytes"] = double(bytes) / double(calls ? calls : 1);
    state.counters["largestAllocation"] = double(largest);
    state.counters["frameCapacity"] = double(s.allFrames().capacity());
}

// A complete file of 2 147 483 647 all-zero frames: its frames need about
// 3 TB of memory, which is refused before the 500 GB are read.
void BM_LoadSparseHugeFile(benchmark::State& state) {
    Workspace& w = workspace();
    const std::string sparse = w.dir.file("huge-sparse.sff");
    constexpr std::int32_t kCount = 2147483647;
    const int out = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const unsigned char count[4] = {0xFF, 0xFF, 0xFF, 0x7F};
    const bool made = out >= 0 && ::write(out, count, sizeof count) == 4 &&
                      ::ftruncate(out, off_t(4) + off_t(kCount) * 233) == 0;
    if (out >= 0) ::close(out);
    if (!made) {
        state.SkipWithError("this file system holds no 500 GB sparse file");
        return;
    }
    Outcome status;
    for (auto _ : state) {
        FrameSequence s;
        if (s.loadReplacing(sparse.c_str(), &status) != -1 || status.code != kFileNoMemory) {
            state.SkipWithError(("not refused for want of memory: " + describe(status)).c_str());
        }
    }
    ::unlink(sparse.c_str());
}

}  // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadIntoClearedSequence)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameStorageAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWriteFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadHugeCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSparseHugeFile)->Unit(benchmark::kMillisecond)->UseRealTime();
