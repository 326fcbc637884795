// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/editor_state.h"
#include "anim/frame_sequence.h"
#include "pose/frame.h"
#include "pose/vec3.h"

#include <cstdint>

// The box around the current frame: its joints' extent after
// computeEnvironmentBounds, grown by the margin after drawEnvironment.
struct EnvironmentBounds {
    Vec3 min;
    Vec3 max;
};

extern EnvironmentBounds environmentBounds;

// Loads the camera into the model-view matrix: `distance` units in front of
// the eye, turned by view.yaw about y after view.pitch about x (degrees).
void applyCamera(const EditorState& view, float distance);

// The frame's 14 limb segments (view.selectedLimb in red) and its head, at
// camera distance 4. The frame's joint positions must be solved.
void drawFigure(const EditorState& view, const Frame& frame, float red, float green, float blue,
                float alpha);

// The editing view: frame `current` opaque, then up to `earlier` frames before
// it, each fainter by 1 / ((earlier + 1) * view.onionOpacity); the first pass
// is preceded by the environment when view.showEnvironment is set (in the
// later ones the depth test would reject every wall).
void drawOnionSkin(const EditorState& view, FrameSequence& sequence, std::int32_t current,
                   std::int32_t earlier);

// The playback view: frame `index` blended toward its prepared target by `t`.
// Prepares nothing: the transition must have been prepared.
void drawBlended(const EditorState& view, FrameSequence& sequence, std::int32_t index, float t);

// Sets environmentBounds to the extent of the joints of frame view.currentFrame.
void computeEnvironmentBounds(const EditorState& view, const FrameSequence& sequence);
// Sets environmentBounds to the extent of the solved joints of `frame`.
void computeEnvironmentBoundsOf(const Frame& frame);

// Grows environmentBounds by the margin and draws three translucent,
// depth-tested walls of it at camera distance 5.
void drawEnvironment(const EditorState& view);
