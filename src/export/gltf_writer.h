// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "export/export_request.h"
#include "export/sampling.h"

// Write every sample of a planned sampler as a glTF 2.0 scene at
// request.output, replacing it whole or leaving it as it was (FormatWriters):
// writeGlb as one binary file (.glb), writeGltf as JSON holding the binary
// data in a base64 data URI (.gltf).
//
// A node per limb, named after it, at the limb's start (ORIGIN the root at
// (0, 0, 0)), each turned so that its limb lies along its local +x; a node
// "<LEAF>_END" at each leaf's end. One animation, "motion", samples at the
// export rate (LINEAR): every limb node's rotation and, for a limb whose
// length changes, the translation of the nodes at its end and its segment's
// scale. The figure shows as
// black: each limb a thin bar (node "<LIMB>_SEGMENT", scaled along x to the
// limb's length), the head a sphere (node "HEAD") beyond the NECK's end, as
// the preview draws them. Axes and units are the model's: y up, the figure
// facing +z, one metre per model unit. Returns 0, or -1 with the reason.
int writeGlb(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
             Outcome* status);
int writeGltf(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
              Outcome* status);
