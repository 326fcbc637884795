// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editor_state.h"

// Sets the working values for a new document and decides whether the stored frame selection still
// applies. Fields not assigned in the reset, such as the clipboard and showFloor, carry over.
void EditorState::reset(Scene* document) {
    currentFrame = 0;
    playing = 0;
    selectedLimb = TORSO;
    onionOpacity = 1.0f;
    yaw = 0.0f;
    pitch = 0.0f;
    cameraDistance = 4.0f;
    hoveredLimb = 0;
    hoveredRoot = 0;
    showHandles = 0;
    sensitivity = 1.0f;
    alterChildren = 1;
    showEnvironment = 1;
    showMotionPath = 0;
    showNextFrame = 0;
    scene = document;
    selectedFigure = 0;
    reachByDefault = 0;
    seeThroughHead = 0;
    onionFrames = 1;
    symmetricPosing = 0;
    frameSelection = FrameSelection::single(0);
}

bool EditorState::selectionHolds() const {
    const std::int32_t count = scene != nullptr ? scene->count() : 0;
    // With 5 frames, a stored selection whose last() is 5 fails, and selection() falls back to the
    // current frame alone.
    return frameSelection.current == currentFrame && frameSelection.last() < count;
}

FrameSelection EditorState::selection() const {
    return selectionHolds() ? frameSelection : FrameSelection::single(currentFrame);
}
