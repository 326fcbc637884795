// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export_command.h"

#include "anim/frame_sequence.h"
#include "export/export_file.h"

#include <unistd.h>

#include <string>

namespace {

constexpr int kBarWidth = 40;

struct ProgressBar {
    std::FILE* stream;
    int shownPercent = -1;
    bool drawn = false;
};

void drawBar(void* context, std::int64_t done, std::int64_t total) {
    ProgressBar& bar = *static_cast<ProgressBar*>(context);
    const int percent = total > 0 ? int(done * 100 / total) : 100;
    if (percent == bar.shownPercent) return;
    bar.shownPercent = percent;
    bar.drawn = true;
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

}  // namespace

int runExport(const char* input, const ExportRequest& request, std::FILE* err) {
    if (exportFormatFor(request.output) == nullptr) {
        std::fprintf(err, "zorvalit: %s\n", unknownFormatReason(request.output).c_str());
        return 1;
    }
    FrameSequence animation;
    FileStatus loaded;
    if (animation.loadReplacing(input, &loaded) < 0) {
        std::fprintf(err, "zorvalit: %s\n", loaded.reason.c_str());
        return 1;
    }
    ProgressBar bar{err};
    ExportProgress progress;
    if (::isatty(::fileno(err)) != 0) {
        progress.report = drawBar;
        progress.context = &bar;
    }
    ExportRequest exported = request;
    exported.input = ExportInput::of(input);
    ExportStatus status;
    const int result = exportAnimation(animation, exported, progress, status);
    endBar(bar);
    if (result == 0) return 0;
    std::fprintf(err, "zorvalit: %s", status.reason.c_str());
    if (status.code == kExportTooLong) std::fputs(" (limit it with --duration SECONDS)", err);
    std::fputc('\n', err);
    return 1;
}
