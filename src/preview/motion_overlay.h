// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/motion_path.h"
#include "anim/placement_list.h"
#include "preview/scene_view.h"

#include <cstdint>

// What the editing view shows of the motion ahead, each only when asked for
// (view.showNextFrame, view.showMotionPath): with neither, nothing is drawn
// and the picture stays the plain editing view. Never part of a playback
// picture or an export.

// With view.showNextFrame, the view.onionFrames frames after `current`
// (frame 0 after the last, as playback loops; onionFramesAfter says how
// many) in a tint of their own, each as faint as the earlier frame as far
// away. Drawn before the current frame, which stays on top. With
// `placements` (one per frame), where the scene places each frame.
void drawNextFrame(const SceneView& view, const FrameSequence& sequence, const PlacementList* placements,
                   std::int32_t current);

// A thin line where the end of view.selectedLimb moves on the way to the
// next frame, crossed by a short mark at every tenth of the transition's time;
// in a warning colour when the way is the long way round (path.turnsLong).
void drawMotionPath(const SceneView& view, const MotionPath& path);

// With view.showMotionPath, the motion path of view.selectedLimb from frame
// `current` on; with `placements`, moved along as the placement blends, and
// the long way round also when the facing turns more than a half turn.
void drawSelectedMotionPath(const SceneView& view, const FrameSequence& sequence, const PlacementList* placements,
                            std::int32_t current);
