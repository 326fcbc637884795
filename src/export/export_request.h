// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_view.h"
#include "export/sampling.h"

#include <atomic>
#include <cstdint>
#include <string>

// What one export makes: the output's name (its extension selects the
// format), the sampling, the pictures' view and, for a GIF, how often it plays.
struct ExportRequest {
    std::string output;
    SamplingOptions sampling;
    ExportView view;
    std::int32_t plays = 0;   // GIF: times played, 1 to 65536; 0 for forever
};

// Told after each sample is written; `report` may be null. An export whose
// `cancel` flag comes on (from another thread) stops at the next sample and
// leaves no output.
struct ExportProgress {
    void (*report)(void* context, std::int64_t done, std::int64_t total) = nullptr;
    void* context = nullptr;
    const std::atomic<bool>* cancel = nullptr;

    // Reports; then 0, or -1 with kExportCancelled once cancelled.
    int advance(std::int64_t done, std::int64_t total, ExportStatus& status) const {
        if (report != nullptr) report(context, done, total);
        if (cancel != nullptr && cancel->load()) return status.fail(kExportCancelled, kCauseCancelled);
        return 0;
    }
};

// Writes every sample of a planned sampler to request.output in one format,
// leaving no partial output on failure (see OutputFile). 0, or -1 with the
// reason.
using FormatWriter = int (*)(AnimationSampler& sampler, const ExportRequest& request,
                             const ExportProgress& progress, ExportStatus& status);
