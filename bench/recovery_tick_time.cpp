// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview sees of recovery writes: the real editor plays a document
// of 100 000 frames (the tick draws each of its 60 pictures a second) while
// a change every 250 ms keeps the recovery document being written, beside
// the same playback without changes. For the ticks that run while a write is
// under way it reports the longest tick and the longest time between two
// tick starts; and how long the longest change waited for the copy. Run
// under X; scripts/bench-recovery does that with a private Xvfb.
//
// usage: recovery_tick_time [seconds per phase]

#include "core/editor.h"
#include "core/startup.h"
#include "core/tick.h"
#include "editing/document_change.h"
#include "editing/file_commands.h"
#include "editing/playback_clock.h"
#include "panel/files/document_recovery.h"
#include "pose/standing_pose.h"
#include "support/temp_dir.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Phase {
    bool changing = false;
    int ticks = 0;
    int ticksDuringWrites = 0;
    double longestTick = 0.0;        // of the ticks counted
    double longestGap = 0.0;         // between two tick starts, the later one counted
    double longestChange = 0.0;
    int writes = 0;
    bool writing = false;
    bool hasLast = false;
    Clock::time_point lastStart;
};

Phase phase;

bool recoveryKept() { return recoveryFiles() != nullptr; }

gboolean timedTick(gpointer data) {
    const Clock::time_point start = Clock::now();
    const bool writing = recoveryWriteRunning();
    if (writing && !phase.writing) ++phase.writes;
    phase.writing = writing;
    const gboolean result = tick(data);
    const double took = millisecondsBetween(start, Clock::now());
    const bool counted = !recoveryKept() || writing;
    if (counted) {
        ++phase.ticks;
        if (writing) ++phase.ticksDuringWrites;
        phase.longestTick = std::max(phase.longestTick, took);
        if (phase.hasLast) phase.longestGap = std::max(phase.longestGap, millisecondsBetween(phase.lastStart, start));
    }
    phase.lastStart = start;
    phase.hasLast = true;
    return result;
}

gboolean changeAnInterval(gpointer) {
    static std::int32_t round = 0;
    const std::int32_t frame = session.scene.count() - 1 - (round++ % 100);
    const Clock::time_point start = Clock::now();
    recordDocumentChange({kChangeInterval, frame, 1},
                         [&] { session.scene.setInterval(frame, 40 + round % 7); });
    phase.longestChange = std::max(phase.longestChange, millisecondsBetween(start, Clock::now()));
    return G_SOURCE_CONTINUE;
}

void runPhase(bool changing, double seconds) {
    phase = Phase{};
    phase.changing = changing;
    const guint changes = changing ? g_timeout_add(250, changeAnInterval, nullptr) : 0;
    g_timeout_add(guint(seconds * 1000.0), [](gpointer) -> gboolean {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }, nullptr);
    gtk_main();
    if (changes != 0) g_source_remove(changes);
}

void report(const char* name) {
    std::printf("  %-34s %6d ticks  longest tick %6.1f ms  longest gap %6.1f ms", name,
                recoveryKept() ? phase.ticksDuringWrites : phase.ticks, phase.longestTick,
                phase.longestGap);
    if (phase.changing || phase.writes > 0) std::printf("  longest change %.1f ms", phase.longestChange);
    if (phase.writes > 0) std::printf("  %d writes", phase.writes);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    TempDir state("zorvalit-recovery-tick");
    if (state.path.empty()) return 1;
    char* installationDir = startEditor(&argc, &argv, timedTick);

    FrameList frames(100000, standingFrame());
    for (std::size_t k = 0; k < frames.size(); ++k) {
        frames[k].interval = 40;
        frames[k].limbs[ARMUPR].angleXY = 0.0001f * float(k % 10000);
    }
    FrameSequence poses;
    poses.assignAll(std::move(frames));
    session.scene = Scene::ofSequence(std::move(poses));
    session.state.currentFrame = 0;
    startEditingDocument("bench.sff");
    startFrame(session.state, 0);
    session.state.playing = 1;

    runPhase(false, 1.0);   // warm up
    std::printf("playing 100 000 frames, %.1f s per phase\n", seconds);
    runPhase(false, seconds);
    report("no changes");
    runPhase(true, seconds);
    report("changes, no recovery");
    startRecovery(state.file("zorvalit-state"));
    runPhase(true, seconds);
    report("changes, during recovery writes");

    session.state.playing = 0;
    stopRecovery(false);
    shutdownEditor(installationDir);
    return 0;
}
