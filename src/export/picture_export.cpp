// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/picture_export.h"

#include "export/gif_encoder.h"
#include "export/offscreen_renderer.h"
#include "export/output_file.h"
#include "export/png_sequence.h"
#include "export/scene_pictures.h"

// Draws an animation's samples one by one offscreen and passes each picture to an encoder, which
// writes either one GIF or a run of numbered PNG files. Both functions need a sampler that is
// already planned, since its count and times steer the loop. ScenePictures is prepared once before
// the loop and then fills the same picture for each sample. The result is put in place by the
// commit at the end, which an early return skips.
int writeGifAnimation(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                      Outcome* status) {
    if (sampler.rate() > kHighestGifRate) {
        return status->failWith(kExportGifRateTooHigh, sampler.rate());
    }
    OffscreenRenderer renderer;
    if (renderer.open(request.view.width, request.view.height, status) != 0) return -1;
    OutputFile file;
    if (file.create(request.output, status, request.input) != 0) return -1;
    GifEncoder gif;
    if (gif.open(file, request.view.width, request.view.height, request.plays, status) != 0) return -1;
    ScenePictures scene;
    scene.prepare(sampler, request.view);
    RgbPicture picture;
    const std::int64_t count = sampler.count();
    for (std::int64_t k = 0; k < count; ++k) {
        scene.draw(renderer, sampler, k, picture);
        // A frame lasts until the next sample, the last one until the export's end: at rate 30
        // over 100 ms the samples lie at 0, 33.3 and 66.7 ms, and the third frame runs to 100.
        const double end = k + 1 < count ? sampler.timeOf(k + 1) : sampler.exportMilliseconds();
        if (gif.add(picture, gifDelay(sampler.timeOf(k), end), status) != 0) return -1;
        if (progress.advance(k + 1, count, status) != 0) return -1;
    }
    if (gif.finish(status) != 0) return -1;
    return file.commit(status);
}

int writePngPictures(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
                     Outcome* status) {
    OffscreenRenderer renderer;
    if (renderer.open(request.view.width, request.view.height, status) != 0) return -1;
    const std::int64_t count = sampler.count();
    PngSequence pictures;
    if (pictures.open(request.output, count, request.input, status) != 0) return -1;
    ScenePictures scene;
    scene.prepare(sampler, request.view);
    RgbPicture picture;
    for (std::int64_t k = 0; k < count; ++k) {
        scene.draw(renderer, sampler, k, picture);
        if (pictures.add(picture, status) != 0) return -1;
        if (progress.advance(k + 1, count, status) != 0) return -1;
    }
    return pictures.commit(status);
}
