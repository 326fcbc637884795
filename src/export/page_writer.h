// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/export_request.h"
#include "export/sampling.h"

// Writes every sample of a planned sampler as one self-contained HTML page
// at request.output, replacing it whole or leaving it as it was
// (FormatWriters). The page plays the animation in 3D through WebGL with our
// player script (src/export/page/player.js), starting at request.view's
// camera (with view.fit, the one fitCamera aims) and picture size. The data
// travels in a JSON block: the timing, the camera, the drawing's sizes and
// an array of every figure of the sampled scene, each with its colour, its
// joints' parents and every sample's joint positions where the scene puts
// them (with view.fit, moved so that the camera's target is the origin), as
// little-endian float32 in base64 (docs/page-export.md). Returns 0, or -1
// with the reason.
int writePage(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
              Outcome* status);
