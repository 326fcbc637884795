// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/export_file.h"

#include "export/bvh_writer.h"
#include "export/gltf_writer.h"
#include "export/page_writer.h"
#include "export/picture_export.h"
#include "export/video_export.h"

#include <strings.h>

#include <algorithm>
#include <string>

namespace {

// Each format with its writer.
const ExportFormat kFormats[] = {
    {".gif", writeGifAnimation, true},
    {".png", writePngPictures, true},
    {".bvh", writeBvh, false},
    {".glb", writeGlb, false},
    {".gltf", writeGltf, false},
    {".mp4", writeMp4Video, true},
    {".webm", writeWebmVideo, true},
    {".html", writePage, false},
};

}  // namespace

// A dot counts only after the last slash, so "out.d/walk" has no extension and gets null. The
// whole tail from the last dot must match: "walk.old.GIF" finds ".gif", "walk.gifx" finds nothing.
// The result points into kFormats, so the caller never frees it.
const ExportFormat* exportFormatFor(const std::string& output) {
    const std::size_t slash = output.find_last_of('/');
    const std::size_t dot = output.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return nullptr;
    for (const ExportFormat& format : kFormats) {
        if (strcasecmp(output.c_str() + dot, format.extension) == 0) return &format;
    }
    return nullptr;
}

std::string exportExtensions() {
    std::string list;
    for (const ExportFormat& format : kFormats) list += std::string(list.empty() ? "" : ", ") + format.extension;
    return list;
}

int refuseUnknownFormat(const std::string& output, Outcome* status) {
    return status->failOn(kExportUnknownFormat, output, 0, exportExtensions());
}

int exportAnimation(const FrameSequence& sequence, const ExportRequest& request, const ExportProgress& progress,
                    Outcome* status) {
    // The extension is checked before planning, so an unknown one is refused without any sampling.
    // exportPlanned looks it up again, as it can be called directly with a sampler planned
    // elsewhere.
    if (exportFormatFor(request.output) == nullptr) return refuseUnknownFormat(request.output, status);
    AnimationSampler sampler;
    if (sampler.plan(sequence, request.sampling, status) < 0) return -1;
    return exportPlanned(sampler, request, progress, status);
}

// Names are tried before numbers: a figure named "2" is picked by "2" wherever it stands. Of two
// figures with the same name the first is taken.
std::int32_t chooseFigure(const Scene& scene, const std::string& asked, Outcome* status) {
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        if (scene.name(f) == asked) return f;
    }
    // Eighteen digits always fit a long long, so stoll below cannot throw. A sign, a space or a
    // point makes the text a name that was not found.
    const bool digits = !asked.empty() && asked.size() <= 18 &&
                        std::all_of(asked.begin(), asked.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        status->fail(kExportNoSuchFigure);
        status->detail = asked;
        status->numbers[0] = scene.figureCount();
        return -1;
    }
    const long long number = std::stoll(asked);
    // "0" passes the digit test and is refused here. In a scene of three, "3" gives index 2 and
    // "4" is out of range.
    if (number < 1 || number > scene.figureCount()) {
        return status->failWith(kExportFigureOutOfRange, number, scene.figureCount());
    }
    return static_cast<std::int32_t>(number - 1);
}

int exportScene(const Scene& scene, const ExportRequest& request, const ExportProgress& progress, Outcome* status) {
    if (exportFormatFor(request.output) == nullptr) return refuseUnknownFormat(request.output, status);
    AnimationSampler sampler;
    if (request.figure.empty()) {
        if (sampler.plan(scene, request.sampling, status) < 0) return -1;
    } else {
        const std::int32_t chosen = chooseFigure(scene, request.figure, status);
        if (chosen < 0) return -1;
        // The sampler is planned on a scene of the chosen figure alone, so a writer handles it as
        // a one-figure export. writeBvh, for instance, then uses request.output as it is, with no
        // number added.
        if (sampler.plan(Scene::ofFigures({scene.figureAt(chosen)}), request.sampling, status) < 0) return -1;
    }
    return exportPlanned(sampler, request, progress, status);
}

int exportPlanned(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                  Outcome* status) {
    const ExportFormat* format = exportFormatFor(request.output);
    if (format == nullptr) return refuseUnknownFormat(request.output, status);
    // The writers are compared because the `pictures` flag cannot decide this: it is also set for
    // the video formats. The refusal comes before the writer runs, so no output has been started.
    if (request.view.transparent && format->write != writePngPictures && format->write != writeGifAnimation) {
        return status->failOn(kExportTransparentNotPicture, request.output);
    }
    return format->write(sampler, request, progress, status);
}
