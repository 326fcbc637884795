// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/editor_state.h"

// Returns playback, selection and view settings to their starting values and attaches document
// without touching its frames.
void EditorState::reset(FrameSequence* document) {
    currentFrame = 0;
    playing = 0;
    selectedLimb = TORSO;
    onionOpacity = 1.0f;
    yaw = 0.0f;
    pitch = 0.0f;
    sensitivity = 1.0f;
    alterChildren = 1;
    showEnvironment = 1;
    sequence = document;
}
