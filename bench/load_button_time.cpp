// SPDX-License-Identifier: GPL-3.0-or-later
// The Load button of the real editor on a long file, and the editor's peak
// memory. Run under Xvfb by scripts/bench-load in a working directory
// holding the default animation.
//
// usage: load_button_time write FRAMES FILE   makes a file of FRAMES frames
//        load_button_time click FILE RUNS     milliseconds from the click to the
//                                             refreshed panel, one line per run;
//                                             before each run the default
//                                             animation is loaded again
//        load_button_time refuse FILE         milliseconds from the click to the
//                                             refreshed panel for a file that
//                                             is refused, the document kept
//        load_button_time start [FILE]        peak resident kilobytes once the
//                                             editor has started with FILE
//        load_button_time storage FRAMES      milliseconds to take fresh storage
//                                             for FRAMES frames and write it once
//                                             as a load does: the part of a first
//                                             load that no reader can avoid

#include "anim/frame_sequence.h"
#include "core/editor.h"
#include "core/startup.h"
#include "core/tick.h"
#include "panel/file_handlers.h"
#include "panel/panel_widgets.h"
#include "reasons/reason.h"
#include "storage/fresh_storage.h"
#include "support/varied_frames.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* clickedFile = nullptr;
int runs = 0;

int writeFile(long count, const char* name) {
    FrameList frames(static_cast<std::size_t>(count));
    for (long k = 0; k < count; ++k) frames[static_cast<std::size_t>(k)] = variedFrame(k);
    FrameSequence sequence;
    sequence.assignAll(std::move(frames));
    Outcome status;
    if (sequence.save(name, &status) != 0) {
        std::fprintf(stderr, "load_button_time: %s\n", describe(status).c_str());
        return 1;
    }
    return 0;
}

int writeSparseFile(long count, const char* name) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const unsigned char header[4] = {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                                     static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)};
    const bool made = fd >= 0 && ::write(fd, header, 4) == 4 && ::ftruncate(fd, off_t(4) + off_t(count) * 233) == 0;
    if (fd >= 0) ::close(fd);
    if (!made) std::perror(name);
    return made ? 0 : 1;
}

void clickLoad(const char* name) {
    gtk_entry_set_text(GTK_ENTRY(panelWidgets.entryfile), name);
    onButtonLoadClicked(nullptr, nullptr);
}

int timeFreshStorage(long count) {
    const auto before = std::chrono::steady_clock::now();
    FrameList frames;
    frames.reserve(static_cast<std::size_t>(count));
    mapInForWriting(frames.data(), frames.capacity() * sizeof(Frame));
    const Frame blank;
    for (long k = 0; k < count; ++k) frames.push_back(blank);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
    std::printf("%.2f\n", took.count());
    return 0;
}

gboolean clickRuns(gpointer) {
    tick(nullptr);
    for (int i = 0; i < runs; ++i) {
        clickLoad("generic.sff");
        const auto before = std::chrono::steady_clock::now();
        clickLoad(clickedFile);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
        if (session.scene.count() <= 1) {
            std::fprintf(stderr, "load_button_time: %s did not load\n", clickedFile);
            std::exit(1);
        }
        std::printf("%.2f\n", took.count());
    }
    gtk_main_quit();
    return FALSE;
}

gboolean clickRefused(gpointer) {
    tick(nullptr);
    const std::int32_t held = session.scene.count();
    const auto before = std::chrono::steady_clock::now();
    clickLoad(clickedFile);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - before;
    if (session.scene.count() != held) {
        std::fprintf(stderr, "load_button_time: %s was not refused\n", clickedFile);
        std::exit(1);
    }
    std::printf("%.2f\n", took.count());
    gtk_main_quit();
    return FALSE;
}

gboolean firstTick(gpointer) {
    tick(nullptr);
    gtk_main_quit();
    return FALSE;
}

long peakKilobytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return writeFile(std::atol(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "sparse") == 0) return writeSparseFile(std::atol(argv[2]), argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "storage") == 0) return timeFreshStorage(std::atol(argv[2]));
    int editorArgc = 1;
    char** editorArgv = argv;
    if (argc == 4 && std::strcmp(argv[1], "click") == 0) {
        clickedFile = argv[2];
        runs = std::atoi(argv[3]);
        char* installationDir = startEditor(&editorArgc, &editorArgv, clickRuns);
        gtk_main();
        shutdownEditor(installationDir);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "refuse") == 0) {
        clickedFile = argv[2];
        char* installationDir = startEditor(&editorArgc, &editorArgv, clickRefused);
        gtk_main();
        shutdownEditor(installationDir);
        return 0;
    }
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "start") == 0) {
        char* installationDir = startEditor(&editorArgc, &editorArgv, firstTick, argc == 3 ? argv[2] : nullptr);
        gtk_main();
        std::printf("%ld %d\n", peakKilobytes(), session.scene.count());
        shutdownEditor(installationDir);
        return 0;
    }
    std::fprintf(stderr,
                 "usage: load_button_time write FRAMES FILE | sparse FRAMES FILE | click FILE RUNS | refuse FILE | "
                 "start [FILE] | storage FRAMES\n");
    return 2;
}
