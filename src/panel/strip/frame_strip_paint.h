// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "editing/editor_state.h"
#include "editing/frame_selection.h"
#include "gestures/screen_camera.h"
#include "panel/strip/thumbnail_framing.h"

#include <cairo.h>

#include <cstdint>

// The camera of a thumbnail's figure area: the preview's, scaled down.
ScreenCamera thumbnailCamera(const EditorState& view);

// How a cell shows where it stands in the selection.
enum class CellMark { Plain, Selected, Current };
CellMark cellMarkOf(const FrameSelection& selection, std::int32_t index);

// Frame `index`'s cell at cellLeft(index): the figure dark on a light ground,
// its index and interval below it, the current frame's cell marked. Beside
// the index, a wave left of it for SINUS easing and "×3" right of it for a
// frequency other than 1. With `focused` (the strip has the keyboard) the
// current cell has a dashed frame.
void paintThumbnail(cairo_t* cr, const Frame& frame, std::int32_t index, bool current, const EditorState& view);
void paintThumbnail(cairo_t* cr, const Frame& frame, std::int32_t index, CellMark mark, bool focused,
                    const EditorState& view);

// The cells the span [left, left + width) of the strip touches, and only
// those, so the cost does not depend on the number of frames.
void paintStrip(cairo_t* cr, const FrameSequence& sequence, std::int32_t current, const EditorState& view,
                double left, double width);

// The same cells for a scene: every figure in its colour where its placement
// puts it, seen with `framing` (framingOf). A lone figure that stays put is
// painted as paintStrip paints it.
void paintSceneStrip(cairo_t* cr, const Scene& scene, std::int32_t current, const EditorState& view,
                     const ThumbnailFraming& framing, double left, double width);
// The same with the selected frames marked, and the focus as paintThumbnail
// shows it.
void paintSceneStrip(cairo_t* cr, const Scene& scene, const FrameSelection& selection, bool focused,
                     const EditorState& view, const ThumbnailFraming& framing, double left, double width);

// A solved pose's figure alone, dark, as the cells draw it, moved by
// -centre and seen with `camera` from the top left corner of `cr` (the Pose
// menu's pictures).
void paintPoseFigure(cairo_t* cr, const Frame& solved, const Vec3& centre, const ScreenCamera& camera);
