// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor_scene_view.h"

#include "preview/onion_fade.h"
#include "gestures/camera_centre.h"
#include "preview/floor_grid.h"
#include "preview/scene_figures.h"

namespace {

// Everything but the walls, which each kind of document measures its own way.
SceneView viewWithoutWalls(const EditorState& state) {
    SceneView view;
    view.yaw = state.yaw;
    view.pitch = state.pitch;
    view.cameraDistance = state.cameraDistance;
    view.selectedLimb = state.selectedLimb;
    view.hoveredLimb = state.hoveredLimb;
    view.onionOpacity = state.onionOpacity;
    // The state keeps its switches as integers; any non-zero value counts as on.
    view.showNextFrame = state.showNextFrame != 0;
    view.showHandles = state.showHandles != 0;
    view.hoveredRoot = state.hoveredRoot != 0;
    view.showMotionPath = state.showMotionPath != 0;
    view.showEnvironment = state.showEnvironment != 0;
    view.seeThroughHead = state.seeThroughHead != 0;
    // Clamped here, unlike the plain copies above, so a count out of range in the state never
    // reaches the view.
    view.onionFrames = clampOnionFrames(state.onionFrames);
    return view;
}

// Playback draws no walls.
bool wallsShown(const SceneView& view, const EditorState& state) { return view.showEnvironment && state.playing == 0; }

}  // namespace

// This overload sets neither target nor showFloor, so both keep SceneView's own defaults.
SceneView sceneViewOf(const EditorState& state, const FrameSequence& document) {
    SceneView view = viewWithoutWalls(state);
    // While playing, showEnvironment stays set; only the box goes unmeasured and environment keeps
    // its default.
    if (wallsShown(view, state)) view.environment = environmentOf(document, state.currentFrame);
    return view;
}

SceneView sceneViewOf(const EditorState& state, const Scene& scene) {
    SceneView view = viewWithoutWalls(state);
    // wallsShown reads the switch already copied into the view, so viewWithoutWalls has to run
    // first.
    if (wallsShown(view, state)) view.environment = environmentOfScene(scene, state.currentFrame);
    view.target = cameraCentre(state);
    view.showFloor = state.showFloor != 0;
    if (view.showFloor) view.floor = floorUnder(scene, state.currentFrame);
    return view;
}

SceneView playedSceneViewOf(const EditorState& state, const Scene& scene, std::int32_t index, float t) {
    SceneView view = viewWithoutWalls(state);
    view.target = playedCameraCentre(state, index, t);
    view.showFloor = state.showFloor != 0;
    // Only index is passed, not t: the floor stays put during a blend while the camera's target
    // follows t.
    if (view.showFloor) view.floor = floorUnder(scene, index);
    return view;
}
