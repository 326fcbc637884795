// SPDX-License-Identifier: GPL-3.0-or-later
// Saving 100 000 and 1 000 000 frames (23.3 MB and 233 MB) beside a plain
// write + fsync of the same bytes. Each iteration does both, in turns of
// which goes first, into the same directory, each making a new file in place
// of the one the iteration before left; the plain write's bytes and the
// frames are in memory already touched. The counters give the mean of each
// and save / plain. The directory is $TMPDIR, or /tmp.

#include "anim/frame_sequence.h"
#include "support/temp_dir.h"
#include "support/varied_frames.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One document and the bytes save writes for it, read back into memory.
struct Workspace {
    TempDir dir{"zorvalit-save-bench"};
    std::string saved = dir.file("saved.sff");
    std::string plain = dir.file("plain.sff");
    FrameSequence frames;
    std::unique_ptr<unsigned char[]> image;
    std::size_t imageSize = 0;

    explicit Workspace(std::int32_t count) {
        if (dir.path.empty()) std::abort();
        for (std::int32_t k = 0; k < count; ++k) {
            frames.appendCopyOfLast();
            frames.assignAt(k, variedFrame(k));
        }
        if (frames.save(saved.c_str()) != 0) std::abort();

        struct stat info {};
        if (::stat(saved.c_str(), &info) != 0) std::abort();
        imageSize = static_cast<std::size_t>(info.st_size);
        image.reset(new unsigned char[imageSize]);
        const int fd = ::open(saved.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t done = 0;
        while (fd >= 0 && done < imageSize) {
            const ssize_t n = ::read(fd, image.get() + done, imageSize - done);
            if (n <= 0) std::abort();
            done += static_cast<std::size_t>(n);
        }
        if (fd < 0) std::abort();
        ::close(fd);
    }
};

Workspace& workspace(std::int32_t count) {
    static std::map<std::int32_t, std::unique_ptr<Workspace>> made;
    std::unique_ptr<Workspace>& w = made[count];
    if (!w) w = std::make_unique<Workspace>(count);
    return *w;
}

// The old file goes, a new one takes its name: the same work for the disk as
// a save's rename over the old file.
bool plainWriteFsync(const Workspace& w) {
    if (::unlink(w.plain.c_str()) != 0 && errno != ENOENT) return false;
    const int fd = ::open(w.plain.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < w.imageSize) {
        const ssize_t n = ::write(fd, w.image.get() + done, w.imageSize - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == w.imageSize && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

double secondsOf(bool (*run)(const Workspace&), const Workspace& w, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = run(w) && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool save(const Workspace& w) { return w.frames.save(w.saved.c_str()) == 0; }

void BM_SaveBesidePlainWrite(benchmark::State& state) {
    Workspace& w = workspace(static_cast<std::int32_t>(state.range(0)));
    bool ok = plainWriteFsync(w) && save(w);
    double plainSeconds = 0.0;
    double saveSeconds = 0.0;
    bool saveFirst = false;
    for (auto _ : state) {
        double s = 0.0;
        double p = 0.0;
        if (saveFirst) {
            s = secondsOf(save, w, ok);
            p = secondsOf(plainWriteFsync, w, ok);
        } else {
            p = secondsOf(plainWriteFsync, w, ok);
            s = secondsOf(save, w, ok);
        }
        saveFirst = !saveFirst;
        plainSeconds += p;
        saveSeconds += s;
        state.SetIterationTime(s);
    }
    if (!ok) state.SkipWithError("a write failed");
    const double n = double(state.iterations());
    state.counters["plainMs"] = 1000.0 * plainSeconds / n;
    state.counters["saveMs"] = 1000.0 * saveSeconds / n;
    state.counters["saveOverPlain"] = saveSeconds / plainSeconds;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(w.imageSize));
}

}  // namespace

BENCHMARK(BM_SaveBesidePlainWrite)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
