// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/scene.h"
#include "export/export_view.h"
#include "export/fit_camera.h"
#include "export/offscreen_renderer.h"
#include "export/picture.h"
#include "export/sampling.h"
#include "pose/frame.h"

#include <cstdint>
#include <vector>

// The pictures of a scene's samples: every figure in its colour, solved
// and then placed, seen from the export's camera or, with view.fit, from
// the one that holds the whole motion. One figure at the zero placement
// without fit is the picture of its pose alone, pixel for pixel.
struct ScenePictures {
    // Takes the camera for a planned sampler (with view.fit, sampling it
    // whole once).
    void prepare(AnimationSampler& sampler, const ExportView& wanted);
    // Sample k's picture, at the renderer's size.
    void draw(OffscreenRenderer& renderer, AnimationSampler& sampler, std::int64_t k, RgbPicture& picture);

    ExportView view;              // as wanted, at the aim's distance
    CameraAim aim;
    std::vector<Frame> poses;     // per figure, its joints where the scene puts them, seen from the aim
    std::vector<Colour> colours;
};
