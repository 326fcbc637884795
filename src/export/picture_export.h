// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_request.h"

// The picture formats: every sample drawn offscreen by the preview's drawing
// code with request.view, then encoded.

// A GIF takes at most this rate: viewers stretch delays under 2 hundredths
// of a second.
constexpr std::int32_t kHighestGifRate = 50;

// An animated GIF, one frame per sample (see GifEncoder, gifDelay).
int writeGifAnimation(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                      Outcome* status);
// NAME-0000.png, ... for request.output "NAME.png" (see PngSequence).
int writePngPictures(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                     Outcome* status);
