// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_request.h"

// The videos: every sample drawn offscreen as for a GIF, one picture per
// sample (see VideoEncoder), the loop request.plays times (once for 0).

// H.264 in MP4, its index before the pictures so that it plays while it loads.
int writeMp4Video(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                  Outcome* status);
// VP9 in WebM.
int writeWebmVideo(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                   Outcome* status);
