// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/export_request.h"
#include "export/sampling.h"

#include <cstdint>
#include <string>

// Where figure `figure` (from 0) of several goes: "walk.bvh" -> "walk-1.bvh".
std::string bvhFigureName(const std::string& output, std::int32_t figure);

// Writes every sample of a planned sampler as a BVH motion file at
// request.output, replacing it whole or leaving it as it was (a FormatWriter).
//
// The hierarchy is the rig, in model units and axes (y up, the figure facing
// +z), with its rest pose taken from sample 0: ORIGIN is the root, with
// position and rotation channels; every other limb is a joint named after it
// at the limb's start, with rotation channels Zrotation Xrotation Yrotation
// (degrees, relative to the parent joint); each leaf ends in an End Site.
// The joints at the end of a limb whose length changes carry position
// channels and OFFSET 0 0 0 instead of a fixed offset, and a leaf whose
// length changes ends in a joint of its own, its name with "_END".
// ORIGIN's channels carry the figure's placement: its position, and its
// facing as the Yrotation (Zrotation and Xrotation stay 0).
//
// A sampler of several figures writes one file per figure, the figure's
// number (from 1) before the extension: OUTPUT-1.bvh, OUTPUT-2.bvh, ...;
// every one is written whole before the first is put in place, and a
// failure leaves none of them.
// Returns 0, or -1 with the reason in `status`.
int writeBvh(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
             Outcome* status);
