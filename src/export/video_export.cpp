// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/video_export.h"

#include "export/offscreen_renderer.h"
#include "export/output_file.h"
#include "export/scene_pictures.h"
#include "export/video_encoder.h"

namespace {

// Draws a scene's samples one after another and feeds them to the encoder, for both video formats.
// The size is checked first, then the renderer, the file and the encoder are opened, and the scene
// takes its camera before the first picture is drawn. Any failure, or a nonzero answer from the
// progress callback, returns at once with the file uncommitted.
int writeVideo(VideoCodec codec, AnimationSampler& sampler, const ExportRequest& request,
               const ExportProgress& progress, Outcome* status) {
    const std::int32_t width = request.view.width;
    const std::int32_t height = request.view.height;
    // 4:2:0 keeps one colour sample for every 2 by 2 pixels.
    if (width % 2 != 0 || height % 2 != 0) return status->failWith(kExportVideoOddSize, width, height);
    OffscreenRenderer renderer;
    if (renderer.open(width, height, status) != 0) return -1;
    OutputFile file;
    if (file.create(request.output, status, request.input) != 0) return -1;
    // Declared after the file it writes to, so it is destroyed, and closed, before that file.
    VideoEncoder video;
    if (video.open(file, codec, width, height, sampler.rate(), status) != 0) return -1;
    const std::int64_t passes = request.plays > 0 ? request.plays : 1;
    const std::int64_t count = sampler.count();
    ScenePictures scene;
    scene.prepare(sampler, request.view);
    RgbPicture picture;
    for (std::int64_t pass = 0; pass < passes; ++pass) {
        for (std::int64_t k = 0; k < count; ++k) {
            scene.draw(renderer, sampler, k, picture);
            if (video.add(picture, status) != 0) return -1;
            // Counts pictures over all passes: with 2 passes of 30 samples, the first picture of
            // the second pass reports 31 of 60.
            if (progress.advance(pass * count + k + 1, passes * count, status) != 0) return -1;
        }
    }
    if (video.finish(status) != 0) return -1;
    return file.commit(status);
}

}  // namespace

int writeMp4Video(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                  Outcome* status) {
    return writeVideo(kVideoH264, sampler, request, progress, status);
}

int writeWebmVideo(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                   Outcome* status) {
    return writeVideo(kVideoVp9, sampler, request, progress, status);
}
