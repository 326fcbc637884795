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

// One per thread, as the head sphere's lists are: an export draws on its own.
extern thread_local EnvironmentBounds environmentBounds;

// Loads the camera into the model-view matrix: `distance` units in front of
// the eye, turned by view.yaw about y after view.pitch about x (degrees).
void applyCamera(const EditorState& view, float distance);

// The frame's 14 limb segments (view.selectedLimb in red) and its head, at
// view.cameraDistance. The frame's joint positions must be solved.
void drawFigure(const EditorState& view, const Frame& frame, float red, float green, float blue,
                float alpha);

// The editing view: frame `current` opaque, then up to `earlier` frames before
// it (with the editing aids on top), each fainter by 1 / ((earlier + 1) * view.onionOpacity); the first pass
// is preceded by the environment when view.showEnvironment is set (in the
// later ones the depth test would reject every wall). The next frame and the
// motion path join them when view asks for them (preview/motion_overlay.h).
void drawOnionSkin(const EditorState& view, FrameSequence& sequence, std::int32_t current,
                   std::int32_t earlier);

// While the pointer is over the preview: the hovered limb highlighted, and
// with view.showHandles a dot at every joint, the selected limb's end larger.
// Nothing without either, so the picture is then the plain editing view.
void drawEditingAids(const EditorState& view, const Frame& frame);

// The playback view: frame `index` blended toward its prepared target by `t`.
// Prepares nothing: the transition must have been prepared.
void drawBlended(const EditorState& view, FrameSequence& sequence, std::int32_t index, float t);

// Sets environmentBounds to the extent of the joints of frame view.currentFrame.
void computeEnvironmentBounds(const EditorState& view, const FrameSequence& sequence);
// Sets environmentBounds to the extent of the solved joints of `frame`.
void computeEnvironmentBoundsOf(const Frame& frame);

// Grows environmentBounds by the margin and draws three translucent,
// depth-tested walls of it one unit farther than the figure.
void drawEnvironment(const EditorState& view);
