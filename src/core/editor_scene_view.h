// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "preview/scene_view.h"

// What the preview's next picture shows of the editor's state: its camera,
// its limbs, its aids and, while the walls are shown in the editing view,
// the box around the current frame of `document`.
SceneView sceneViewOf(const EditorState& state, const FrameSequence& document);

// The same for a scene: the box spans every figure's placed joints; the
// camera turns about cameraCentre (the followed root) and the floor, when
// shown, lies under the current frame's figures.
SceneView sceneViewOf(const EditorState& state, const Scene& scene);

// The playback picture's view of frame `index` blended towards the next at
// `t`: no walls, the camera on the root as it is blended, the floor under
// the frame and its next.
SceneView playedSceneViewOf(const EditorState& state, const Scene& scene, std::int32_t index, float t);
