// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_view.h"
#include "export/sampling.h"
#include "pose/vec3.h"

// Where the camera of exported pictures looks: the point it turns about,
// and the eye's distance from it. The preview's own camera looks at the
// first figure's root from view.distance.
struct CameraAim {
    Vec3 target;
    float distance = 4.0f;
};

// The aim, turned by view.yaw and view.pitch as the preview's camera is,
// from which every joint and head of every figure in every sample of a
// planned sampler lies inside a view.width x view.height picture, with a
// margin, and beyond the near plane. Samples every figure once more.
CameraAim fitCamera(AnimationSampler& sampler, const ExportView& view);

// fitCamera's aim with view.fit, else the preview's: the root at view.distance.
CameraAim aimFor(AnimationSampler& sampler, const ExportView& view);
