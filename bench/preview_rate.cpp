// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures per second the real editor's drawing (its start-up, panel, preview
// and the tick's drawPicture, events and swap) can make while editing, with
// the onion skin and the environment, and while playing, beside a loop that
// only clears and swaps the same window. The editor's own tick draws only on
// change and at most 60 pictures a second; here an idle handler draws as fast
// as it can instead, so the figure is the headroom of the drawing. The three
// alternate in the same run, every picture dispatched by the GTK main loop.
// Run in a working directory holding the animation to draw;
// scripts/bench-preview-rate does that under Xvfb.
//
// usage: preview_rate [seconds per phase] [rounds]

#include "editing/playback_clock.h"
#include "core/editor.h"
#include "core/startup.h"
#include "core/tick.h"
#include "preview/preview_window.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

enum Phase { kClearSwap, kEditing, kPlaying, kPhaseCount };
const char* const kPhaseNames[kPhaseCount] = {"clear+swap loop", "editing (onion skin + environment)",
                                              "playing"};

Phase phase = kClearSwap;
long ticks = 0;

gboolean measuredIdle(gpointer) {
    if (phase == kClearSwap) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        drawPicture();
        drainEvents();
    }
    SDL_GL_SwapBuffers();
    ++ticks;
    return TRUE;
}

double ticksPerSecond(Phase measured, double seconds) {
    phase = measured;
    session.state.playing = 0;
    if (measured == kEditing) {
        // Frame 1 when there is one, so that the earlier frame is drawn too.
        session.state.currentFrame = std::min(1, session.scene.count() - 1);
        session.state.showEnvironment = 1;
    }
    if (measured == kPlaying) {
        startFrame(session.state, session.state.currentFrame);
        session.state.playing = 1;
    }
    ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    g_timeout_add(guint(seconds * 1000.0), [](gpointer) -> gboolean {
        gtk_main_quit();
        return FALSE;
    }, nullptr);
    gtk_main();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return double(ticks) / elapsed.count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // The editor's tick stays out: it would draw only on change.
    char* installationDir = startEditor(&argc, &argv, [](gpointer) -> gboolean { return FALSE; });
    g_idle_add(measuredIdle, nullptr);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;

    ticksPerSecond(kClearSwap, 0.5);   // warm up
    std::vector<double> rates[kPhaseCount];
    for (int round = 0; round < rounds; ++round) {
        for (int p = 0; p < kPhaseCount; ++p) rates[p].push_back(ticksPerSecond(Phase(p), seconds));
    }
    session.state.playing = 0;

    const double loop = median(rates[kClearSwap]);
    std::printf("preview rate, median of %d rounds of %.1f s, %d frames loaded\n", rounds, seconds,
                session.scene.count());
    for (int p = 0; p < kPhaseCount; ++p) {
        const double rate = median(rates[p]);
        std::printf("  %-36s %8.1f pictures/s", kPhaseNames[p], rate);
        if (p != kClearSwap) std::printf("   %.3f of the loop (goal >= 0.9)", rate / loop);
        std::printf("\n");
    }
    shutdownEditor(installationDir);
    return 0;
}
