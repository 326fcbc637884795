// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor_scene_view.h"

#include "preview/scene_figures.h"

SceneView sceneViewOf(const EditorState& state, const FrameSequence& document) {
    SceneView view;
    view.yaw = state.yaw;
    view.pitch = state.pitch;
    view.cameraDistance = state.cameraDistance;
    view.selectedLimb = state.selectedLimb;
    view.hoveredLimb = state.hoveredLimb;
    view.onionOpacity = state.onionOpacity;
    view.showNextFrame = state.showNextFrame != 0;
    view.showHandles = state.showHandles != 0;
    view.showMotionPath = state.showMotionPath != 0;
    view.showEnvironment = state.showEnvironment != 0;
    // Playback draws no walls.
    if (view.showEnvironment && state.playing == 0) {
        view.environment = environmentOf(document, state.currentFrame);
    }
    return view;
}

SceneView sceneViewOf(const EditorState& state, const Scene& scene) {
    SceneView view = sceneViewOf(state, scene.poses(0));
    if (view.showEnvironment && state.playing == 0) {
        view.environment = environmentOfScene(scene, state.currentFrame);
    }
    return view;
}
