// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/placement_list.h"
#include "pose/frame.h"
#include "preview/scene_view.h"

#include <cstdint>

// Drawing reads the document and never changes it: the poses it solves are
// copies, and the blended pose goes into a frame the caller keeps.

// Loads the camera into the model-view matrix: view.target `distance` units
// in front of the eye, turned by view.yaw about y after view.pitch about x
// (degrees).
void applyCamera(const SceneView& view, float distance);

// The frame's 14 limb segments (view.selectedLimb in red) and its head, at
// view.cameraDistance. The frame's joint positions must be solved. The head
// covers the limbs; with view.seeThroughHead it is a translucent veil over
// the limbs behind it (their middles farther from the eye than its centre),
// and those in front of it are drawn over it.
void drawFigure(const SceneView& view, const Frame& frame, float red, float green, float blue,
                float alpha);

// The editing view: frame `current` opaque, then up to `earlier` frames
// before it (at most kMostOnionFrames, never past frame 0), each as faint as
// onionAlpha(view.onionOpacity, its distance, earlier) says, with the
// editing aids on top. The first pass is preceded by the walls of
// view.environment when view.showEnvironment is set (in the later ones the
// depth test would reject every wall). The next frames and the motion path
// join them when view asks for them (preview/motion_overlay.h).
void drawOnionSkin(const SceneView& view, const FrameSequence& sequence, std::int32_t current,
                   std::int32_t earlier);

// The same for a figure of a scene: each frame's joints moved by its entry
// in `placements` (one per frame; none: as solved) and drawn in `colour`,
// the walls only with `walls`, so that the scene's other figures can be drawn
// between the walls and this one.
void drawPlacedOnionSkin(const SceneView& view, const FrameSequence& sequence, const PlacementList* placements,
                         const float (&colour)[3], std::int32_t current, std::int32_t earlier, bool walls);

// While the pointer is over the preview: the hovered limb highlighted, and
// with view.showHandles a dot at every joint, the selected limb's end larger,
// and the root's handle (drawRootHandle). Nothing without either, so the
// picture is then the plain editing view.
void drawEditingAids(const SceneView& view, const Frame& frame);

// A green target (ring, white hole, centre) on `root`, orange with
// view.hoveredRoot.
// The camera must be applied.
void drawRootHandle(const SceneView& view, const Vec3& root);

// The playback view: frame `index` blended toward its prepared target by `t`
// into `pose` (left there, joints solved), which the caller keeps so that a
// picture allocates nothing. Prepares nothing: the transition must have been
// prepared.
void drawBlended(const SceneView& view, const FrameSequence& sequence, std::int32_t index, float t, Frame& pose);

// Three translucent, depth-tested walls of view.environment, one unit farther
// than the figure.
void drawEnvironment(const SceneView& view);

// The ground grid of view.floor in a light blue-grey, its lines thinner than
// the limbs'; no depth test: the caller orders it against the figures
// (beginFloorSide).
void drawFloor(const SceneView& view);

// What the floor hides depends on the side of its plane the eye is on: the
// parts of the figures beyond the plane lie behind the grid, the others in
// front of it. Between beginFloorSide and endFloorSide only what lies on the
// eye's side (eyeSide) or beyond it is drawn.
void beginFloorSide(const SceneView& view, bool eyeSide);
void endFloorSide();
