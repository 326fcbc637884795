// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/placement.h"
#include "anim/scene.h"
#include "pose/frame.h"
#include "preview/environment_bounds.h"
#include "preview/scene_view.h"

#include <cstdint>
#include <vector>

// Every figure of a scene, each in its colour and where its placement puts
// it. The selected figure is drawn as a lone figure is (view.selectedLimb
// red, the onion skin, the aids, the motion path); the others plainly on top
// of the walls and under it. A scene of one figure at the zero placement is
// the lone figure's picture, pixel for pixel. With view.showFloor the grid
// lies between what is beyond its plane, seen from the eye, and the rest.

// Figure `figure`'s frame `index` solved and placed, into `pose`.
void placedFrameOf(const Scene& scene, std::int32_t figure, std::int32_t index, Frame& pose);

// The box around every figure's placed joints in frame `index`; outside the
// frames, the box of no joints.
EnvironmentBounds environmentOfScene(const Scene& scene, std::int32_t index);

// The editing view (drawOnionSkin) of frame `current` for every figure.
void drawSceneOnionSkin(const SceneView& view, const Scene& scene, std::int32_t selected, std::int32_t current,
                        std::int32_t earlier);

// Kept by the caller from picture to picture: a blended pose and placement
// per figure, so that playback allocates nothing while the figures stay.
struct PlayedScene {
    std::vector<Frame> poses;          // solved and placed
    std::vector<Placement> placements;
};

// The playback view: every figure blended at frame `index` and factor `t`
// into `played`. The scene's transition must have been prepared.
void drawSceneBlended(const SceneView& view, const Scene& scene, std::int32_t selected, std::int32_t index, float t,
                      PlayedScene& played);
