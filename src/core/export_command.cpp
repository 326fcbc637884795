// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export_command.h"

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "anim/scene_file.h"
#include "export/export_file.h"
#include "panel/translate.h"
#include "reasons/formatted.h"
#include "reasons/reason.h"

#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Ctrl+C, kill and a closed terminal stop an export.
const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kStopSignalCount = int(sizeof kStopSignals / sizeof kStopSignals[0]);
const char* const kStopSignalNames[] = {"SIGINT", "SIGTERM", "SIGHUP"};

// A handler may only store and write: the line for each signal is made before.
struct StopSignals {
    std::atomic<bool> requested{false};
    // From the first sample on there may be temporary files: a signal is then
    // seen between two samples, so that they are removed before the end.
    std::atomic<bool> writing{false};
    volatile sig_atomic_t number = 0;
    int fd = STDERR_FILENO;
    std::string lines[kStopSignalCount];
    struct sigaction before[kStopSignalCount];
};

StopSignals stop;

int stopIndex(int number) {
    for (int i = 0; i < kStopSignalCount; ++i) {
        if (kStopSignals[i] == number) return i;
    }
    return 0;
}

// Says why, then ends the process by the signal itself, so that the shell
// sees its status (128 + its number) and a script stops as it would.
void endBySignal(int number) {
    const std::string& line = stop.lines[stopIndex(number)];
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t n = ::write(stop.fd, line.data() + done, line.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void onStopSignal(int number) {
    stop.number = number;
    stop.requested.store(true);
    // While the animation is read nothing is written yet.
    if (!stop.writing.load()) endBySignal(number);
}

void catchStopSignals(std::FILE* err) {
    stop.fd = ::fileno(err);
    for (int i = 0; i < kStopSignalCount; ++i) {
        // TRANSLATORS: the signal's name, such as SIGINT (Ctrl+C) or SIGTERM.
        stop.lines[i] = formatted(translate("zorvalit: export stopped by %s; nothing was written\n"), kStopSignalNames[i]);
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        for (int other : kStopSignals) sigaddset(&action.sa_mask, other);
        ::sigaction(kStopSignals[i], &action, &stop.before[i]);
        // One ignored from the start stays so, as nohup and a shell's
        // background jobs ask.
        if (stop.before[i].sa_handler == SIG_IGN) ::sigaction(kStopSignals[i], &stop.before[i], nullptr);
    }
}

void releaseStopSignals() {
    for (int i = 0; i < kStopSignalCount; ++i) ::sigaction(kStopSignals[i], &stop.before[i], nullptr);
    stop.writing.store(false);
}

// Exports an animation file from the command line with no window. runExport checks the output's
// format, loads the input and hands both to exportAnimation, which calls drawBar with the progress
// when `err` is a terminal. A ProgressBar shared by those calls remembers what is on the screen.
constexpr int kBarWidth = 40;

struct ProgressBar {
    std::FILE* stream;
    int shownPercent = -1;
    bool drawn = false;
};

void drawBar(void* context, std::int64_t done, std::int64_t total) {
    ProgressBar& bar = *static_cast<ProgressBar*>(context);
    const int percent = total > 0 ? int(done * 100 / total) : 100;
    // Limits drawing to changes of the whole percentage, however often progress is reported.
    if (percent == bar.shownPercent) return;
    bar.shownPercent = percent;
    bar.drawn = true;
    // At 25 percent this gives 10 marks and 30 blanks; "\r" then draws over the previous bar.
    const int filled = percent * kBarWidth / 100;
    std::fprintf(bar.stream, "\r[%s%s] %3d%% %lld/%lld", std::string(std::size_t(filled), '#').c_str(),
                 std::string(std::size_t(kBarWidth - filled), ' ').c_str(), percent, static_cast<long long>(done),
                 static_cast<long long>(total));
    std::fflush(bar.stream);
}

// Ends the bar's line, so that what follows starts on a line of its own.
void endBar(const ProgressBar& bar) {
    if (bar.drawn) std::fputc('\n', bar.stream);
}

// A scene file by its extension, as the editor opens it; anything else is
// read as an animation file, the one-figure scene of it.
int readInput(const char* input, Scene& scene, Outcome* status) {
    const std::size_t length = std::strlen(input);
    constexpr const char* kSceneExtension = ".zscene";
    const std::size_t extension = std::strlen(kSceneExtension);
    if (length > extension && strcasecmp(input + length - extension, kSceneExtension) == 0) {
        return loadScene(input, scene, status) < 0 ? -1 : 0;
    }
    FrameSequence animation;
    if (animation.loadReplacing(input, status) < 0) return -1;
    scene = Scene::ofSequence(std::move(animation));
    return 0;
}

}  // namespace

int runExport(const char* input, const ExportRequest& request, std::FILE* err) {
    Outcome status;
    if (exportFormatFor(request.output) == nullptr) {
        refuseUnknownFormat(request.output, &status);
        std::fprintf(err, "zorvalit: %s\n", describe(status).c_str());
        return 1;
    }
    catchStopSignals(err);
    Scene scene;
    Outcome loaded;
    if (readInput(input, scene, &loaded) < 0) {
        releaseStopSignals();
        std::fprintf(err, "zorvalit: %s\n", describe(loaded).c_str());
        return 1;
    }
    ProgressBar bar{err};
    ExportProgress progress;
    progress.cancel = &stop.requested;
    if (::isatty(::fileno(err)) != 0) {
        progress.report = drawBar;
        progress.context = &bar;
    }
    ExportRequest exported = request;
    exported.input = ExportInput::of(input);
    stop.writing.store(true);
    // A signal that came after the load, before the flag, is seen now.
    if (stop.requested.load()) endBySignal(stop.number);
    const int result = exportScene(scene, exported, progress, &status);
    endBar(bar);
    // Only a complete export is in place: stopped before, it left nothing.
    if (result != 0 && stop.requested.load()) {
        std::fflush(err);
        endBySignal(stop.number);
    }
    releaseStopSignals();
    if (result == 0) return 0;
    std::fprintf(err, "zorvalit: %s", describe(status).c_str());
    // TRANSLATORS: after the reason that the loop is too long; --duration SECONDS is the option as typed.
    if (status.code == kExportLoopTooLong) std::fputs(translate(" (limit it with --duration SECONDS)"), err);
    std::fputc('\n', err);
    return 1;
}
