// SPDX-License-Identifier: GPL-3.0-or-later
// BVH, glTF and page export time per sample, at 1 000 and 10 000 key frames of equal
// intervals (100 ms, so 3 000 and 30 000 samples at 30 per second). Export is
// linear in the samples: the goal is that the time per sample ("per_sample",
// seconds) at the two sizes differs by at most 20 %. The files go to
// /dev/shm where it exists, so that the disk's flush, the same for any size,
// does not blur the comparison. "bytes_per_joint_sample" is the file's size
// over samples times joints: a page may take 50 and 100 KB besides. The page
// of a 16-figure scene (exportScene/html) is held to the same goals, its
// joints every figure's.
#include "export/bvh_writer.h"
#include "export/gltf_writer.h"
#include "anim/scene.h"
#include "export/page_writer.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// Key poses 100 ms apart, each swinging, twisting and stretching limbs a
// little differently, so that joints carry position channels too.
FrameSequence walk(int frames) {
    FrameSequence sequence;
    for (int i = 0; i < frames; ++i) {
        Frame frame = standingFrame();
        const float phase = 0.7f * float(i);
        frame.limbs[ARMUPR].angleXY += 0.6f * std::sin(phase);
        frame.limbs[ARMUPL].angleZX += 0.5f * std::cos(phase);
        frame.limbs[LEGUPR].angleXY += 0.4f * std::sin(phase + 1.0f);
        frame.limbs[LEGUPL].angleXY -= 0.4f * std::sin(phase + 1.0f);
        frame.limbs[TORSO].angleYZ += 0.2f * std::sin(phase);
        frame.limbs[ARMUPL].length += 0.1f * std::sin(phase);
        frame.limbs[NECK].length += 0.05f * std::cos(phase);
        frame.interval = 100;
        frame.frequency = 1 + i % 2;
        frame.easing = static_cast<std::uint8_t>(i % 2 == 0 ? LINEAR : SINUS);
        rebuildHierarchy(frame, kLimbParents);
        sequence.append(frame);
    }
    return sequence;
}

const char* scratchBase() {
    struct stat info;
    return ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) ? "/dev/shm" : nullptr;
}

// The walk by `figures` figures side by side, each stepping to and fro and
// turning, every frame its own placement.
Scene walkingScene(int frames, int figures) {
    Scene scene = Scene::ofSequence(walk(frames));
    while (scene.figureCount() < figures) scene.addCopyOf(scene.figureCount() - 1);
    for (int f = 0; f < figures; ++f) {
        for (int k = 0; k < frames; ++k) {
            scene.setPlacement(f, k, {1.5f * float(f), 0.0f, 0.05f * float(k % 20), 0.1f * float(f + k)});
        }
    }
    return scene;
}

// `animation` is a FrameSequence or a Scene.
template <typename Animation>
void measure(benchmark::State& state, const Animation& animation, std::int32_t figures, FormatWriter write,
             const char* name) {
    if (const char* base = scratchBase()) ::setenv("TMPDIR", base, 1);
    TempDir dir("zorvalit-motion-bench");
    ExportRequest request;
    request.output = dir.file(name);
    std::int64_t samples = 0;
    for (auto _ : state) {
        AnimationSampler sampler;
        Outcome status;
        samples = sampler.plan(animation, request.sampling, &status);
        if (samples < 0 || write(sampler, request, ExportProgress{}, &status) != 0) {
            state.SkipWithError(describe(status).c_str());
            break;
        }
    }
    state.counters["samples"] = double(samples);
    state.counters["per_sample"] = benchmark::Counter(
        double(samples), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    struct stat file;
    if (samples > 0 && ::stat(request.output.c_str(), &file) == 0) {
        state.counters["bytes_per_joint_sample"] = double(file.st_size) / double(samples * kLimbCount * figures);
    }
}

void exportMotion(benchmark::State& state, FormatWriter write, const char* name) {
    measure(state, walk(static_cast<int>(state.range(0))), 1, write, name);
}

// Range 0 the frames, range 1 the figures.
void exportScene(benchmark::State& state, FormatWriter write, const char* name) {
    const std::int32_t figures = static_cast<std::int32_t>(state.range(1));
    measure(state, walkingScene(static_cast<int>(state.range(0)), figures), figures, write, name);
}

BENCHMARK_CAPTURE(exportMotion, bvh, writeBvh, "motion.bvh")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportMotion, glb, writeGlb, "motion.glb")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportMotion, gltf, writeGltf, "motion.gltf")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportMotion, html, writePage, "motion.html")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportScene, html, writePage, "scene.html")
    ->Args({1000, 16})
    ->Args({10000, 16})
    ->Unit(benchmark::kMillisecond);

}  // namespace
