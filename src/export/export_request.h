// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_view.h"
#include "export/sampling.h"

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <string>

// The animation file being exported, known by its device and inode: an
// output that is this file, under any name or through a link, is refused,
// as writing it would replace the animation with the export.
struct ExportInput {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;

    // The identity of the file `name` names (links followed); unknown when
    // there is none.
    static ExportInput of(const std::string& name) {
        ExportInput input;
        struct stat info {};
        if (name.empty() || ::stat(name.c_str(), &info) != 0) return input;
        input.known = true;
        input.device = info.st_dev;
        input.inode = info.st_ino;
        return input;
    }
    bool is(const struct stat& info) const { return known && info.st_dev == device && info.st_ino == inode; }
};

// What one export makes: the output's name (its extension selects the
// format), the sampling, the pictures' view, for a GIF how often it plays,
// and which of a scene's figures.
struct ExportRequest {
    std::string output;
    SamplingOptions sampling;
    ExportView view;
    std::int32_t plays = 0;   // GIF: times played, 1 to 65536; 0 for forever
    std::string figure;       // a scene's one figure to export, by name or number from 1; empty for all
    ExportInput input;
};

// Told after each sample is written; `report` may be null. An export whose
// `cancel` flag comes on (from another thread) stops at the next sample and
// leaves no output.
struct ExportProgress {
    void (*report)(void* context, std::int64_t done, std::int64_t total) = nullptr;
    void* context = nullptr;
    const std::atomic<bool>* cancel = nullptr;

    // Reports; then 0, or -1 with kExportCancelled once cancelled.
    int advance(std::int64_t done, std::int64_t total, Outcome* status) const {
        if (report != nullptr) report(context, done, total);
        if (cancel != nullptr && cancel->load()) return status->fail(kExportCancelled);
        return 0;
    }
};

// Writes every sample of a planned sampler to request.output in one format,
// leaving no partial output on failure (see OutputFile). 0, or -1 with the
// reason.
using FormatWriter = int (*)(AnimationSampler& sampler, const ExportRequest& request,
                             const ExportProgress& progress, Outcome* status);
