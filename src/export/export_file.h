// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "export/export_request.h"

#include <string>

// One format the animation can be exported to, known by the output's extension.
struct ExportFormat {
    const char* extension;   // lower case, with the dot
    FormatWriter write;
    bool pictures;           // each sample is a picture (else a motion sample)
};

// The format for `output`'s extension (in any case), or null for none.
const ExportFormat* exportFormatFor(const std::string& output);
// ".gif, .png, ..." for messages.
std::string exportExtensions();
// Says in `status` that `output` has no format; returns -1.
int refuseUnknownFormat(const std::string& output, Outcome* status);

// Samples `sequence` (hierarchy built) with request.sampling and writes it
// to request.output in the format of its extension. 0, or -1 with the reason
// (the document is never changed).
int exportAnimation(const FrameSequence& sequence, const ExportRequest& request, const ExportProgress& progress,
                    Outcome* status);
// The same for a scene (hierarchies built): every figure, or the one
// request.figure names. A sequence's export is the export of its one-figure
// scene.
int exportScene(const Scene& scene, const ExportRequest& request, const ExportProgress& progress, Outcome* status);
// The figure `asked` picks: the one of that name, else, when it is a whole
// number, the figure of that number from 1. Its index, or -1 with the reason
// (kExportNoSuchFigure, kExportFigureOutOfRange).
std::int32_t chooseFigure(const Scene& scene, const std::string& asked, Outcome* status);
// The second half of exportAnimation, for a sampler planned already (with
// its own copy of the animation, so any thread may write it).
int exportPlanned(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                  Outcome* status);
