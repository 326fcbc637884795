// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/redraw_rule.h"
#include "pose/frame.h"
#include "preview/scene_figures.h"

#include <glib.h>

#include <cstdint>

// The redraw rule's state between ticks; start-up leaves it empty, so the
// first tick draws.
extern RedrawState redrawState;

// Every figure as playback drew it last, joints solved and placed.
const PlayedScene& playedScene();
// The selected figure's pose of those.
const Frame& playedPose();

// Clears the preview and draws the picture of the moment: the current frame
// with its onion skin while editing; while playing, the clock's step of the
// blended pose (which may move playback to the next frame). Then starts the
// renderer on it. No swap.
void drawPicture();

// The frame tick: draws a picture when the redraw rule asks for one, turns
// the camera while the preview has the focus, reads the preview's events
// (an exposure asks for a picture), swaps when it drew, and ends the main
// loop on Escape. Always returns TRUE so that it stays installed; the
// argument is unused.
gboolean tick(gpointer unused);

// While a file loads, the preview's events are read here instead of by the
// tick (panel/files/document_load.h): true when Escape was pressed among them. The
// tick then takes Escape as used until it is released, so that holding it
// on does not go on to quit. Every other event is dropped.
bool takePreviewEscape();

// Milliseconds from now until the tick is due again (tickDelay), the previous
// tick having ended at `lastTick`; `wakesOnEvents` says the preview's events
// wake it.
std::uint32_t tickWakeDelay(std::uint32_t lastTick, bool wakesOnEvents);
