// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor_export.h"

#include "core/editor.h"
#include "editing/editing_session.h"
#include "export/export_file.h"
#include "panel/dialogs/export_menu.h"
#include "panel/dialogs/export_messages.h"
#include "panel/dialogs/export_options_box.h"
#include "panel/document_name.h"
#include "panel/message_line.h"
#include "reasons/reason.h"

#include <glib.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace {

constexpr guint kPollMilliseconds = 100;

// One export under way. The worker writes only `status`, `result` and the
// atomics; the main thread reads `status` and `result` after the join.
struct ExportJob {
    AnimationSampler sampler;
    ExportRequest request;
    std::string shown;              // the output's name as the messages show it
    bool pictures = false;
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::atomic<std::int64_t> done{0};
    // Starts at 1 so that a poll before the first report divides 0 by 1, not by 0.
    std::atomic<std::int64_t> total{1};
    Outcome status;
    int result = -1;
    std::thread worker;
    guint poll = 0;
    int shownPercent = -1;
};

// Null while no export runs. The worker holds a plain pointer to the job, so the job may be
// destroyed only after the join.
std::unique_ptr<ExportJob> job;

void noteProgress(void* context, std::int64_t done, std::int64_t total) {
    ExportJob& running = *static_cast<ExportJob*>(context);
    // The total is stored before the count, so a poll that reads a new count also finds its total.
    // It is kept above 0 because pollJob divides by it.
    running.total.store(total > 0 ? total : 1);
    running.done.store(done);
}

void runJob(ExportJob* running) {
    ExportProgress progress;
    progress.report = noteProgress;
    progress.context = running;
    progress.cancel = &running->cancel;
    running->result = exportPlanned(running->sampler, running->request, progress, &running->status);
    // Has to come last: it tells the poll that `result` and `status` are written and that the join
    // will not hold up the main loop.
    running->finished.store(true);
}

void finishJob() {
    job->worker.join();
    // pollJob clears `poll` before it calls this, since its own FALSE removes the timer; the id
    // must not be removed twice.
    if (job->poll != 0) g_source_remove(job->poll);
    // From here on `job` is null, so editorExportRunning answers false while the message is shown.
    // The export itself is freed on return.
    const std::unique_ptr<ExportJob> ended = std::move(job);
    if (ended->result == 0) {
        // A cancelled export falls through both branches and says nothing.
        showMessage(exportedMessage(ended->shown, ended->sampler.count(), ended->pictures));
    } else if (ended->status.code != kExportCancelled) {
        showFailure(exportFailedMessage(ended->shown, describe(ended->status)));
    }
}

gboolean pollJob(gpointer) {
    if (job == nullptr) return FALSE;
    if (job->finished.load()) {
        job->poll = 0;
        finishJob();
        return FALSE;
    }
    // Rounded down: 45 of 60 gives 4500 / 60 = 75, and 599 of 600 still gives 99.
    const int percent = int(job->done.load() * 100 / job->total.load());
    // The message line is written only when the percentage changes, so other messages are not
    // overwritten at each poll.
    if (percent != job->shownPercent) {
        job->shownPercent = percent;
        showMessage(exportingMessage(job->shown, percent));
    }
    return TRUE;
}

bool runningHook() { return editorExportRunning(); }

// The options the format of `output` takes; the others keep the command
// line's defaults, so that one remembered for another format never refuses
// this one.
void applyOptions(const ExportOptions& options, const std::string& output, ExportRequest& request) {
    // Looking for the last dot or slash together keeps a directory's dot out: "a/out.GIF" gives
    // ".gif", while "a.b/out" finds the slash and has no extension.
    const std::size_t dot = output.find_last_of("./");
    gchar* lower = g_ascii_strdown(dot != std::string::npos && output[dot] == '.' ? output.c_str() + dot : "", -1);
    const std::string extension = lower;
    g_free(lower);
    request.sampling.rate = options.rate;
    request.sampling.durationLimit = options.duration;
    if (exportTakesPictureOptions(extension.c_str())) {
        request.view.width = options.width;
        request.view.height = options.height;
        // kExportCameraFit passes here too, so a fitted picture also gets the preview's present
        // turn.
        if (options.camera != kExportCameraStart) {
            request.view.yaw = session.state.yaw;
            request.view.pitch = session.state.pitch;
            request.view.distance = session.state.cameraDistance;
        }
        request.view.fit = options.camera == kExportCameraFit;
    }
    request.view.environment = options.environment && exportTakesEnvironment(extension.c_str());
    if (exportTakesLoops(extension.c_str())) request.plays = options.loops;
    request.view.transparent = options.transparent && exportTakesTransparency(extension.c_str());
}

}  // namespace

void installEditorExport() {
    exportHooks.running = runningHook;
    exportHooks.start = startEditorExport;
}

bool editorExportRunning() { return job != nullptr; }

void startEditorExport(const std::string& output, const ExportOptions& options) {
    if (job != nullptr) {
        showMessage(exportRunningMessage());
        return;
    }
    // Built aside and moved into `job` only once the plan has succeeded, so a refusal leaves no
    // export behind.
    auto planned = std::make_unique<ExportJob>();
    ExportJob& next = *planned;
    next.shown = displayNameOf(output);
    next.request.output = output;
    next.request.input = ExportInput::of(documentName());
    applyOptions(options, output, next.request);
    const ExportFormat* format = exportFormatFor(output);
    Outcome status;
    if (format == nullptr) {
        refuseUnknownFormat(output, &status);
    } else {
        next.pictures = format->pictures;
        next.sampler.plan(session.scene.poses(0), next.request.sampling, &status);
    }
    if (!status.ok()) {
        showFailure(exportFailedMessage(next.shown, describe(status)));
        return;
    }
    job = std::move(planned);
    showMessage(exportingMessage(job->shown, 0));
    // 0 percent is on show already, so the first poll does not repeat it.
    job->shownPercent = 0;
    job->worker = std::thread(runJob, job.get());
    job->poll = g_timeout_add(kPollMilliseconds, pollJob, nullptr);
}

void cancelEditorExport() {
    if (job == nullptr) return;
    // Must come before the join, which would otherwise wait for the whole export. Even so it
    // blocks until exportPlanned returns; the result is then dropped without a message.
    job->cancel.store(true);
    job->worker.join();
    if (job->poll != 0) g_source_remove(job->poll);
    job.reset();
}
