// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "anim/frame_sequence.h"

#include <SDL.h>

// The mouse in the preview: a click on a limb chooses it in the panel, a
// press on a limb's end drags the limb (Shift: its length), a press on the
// selected figure's root handle moves the figure over the ground (Shift: up
// and down, Ctrl: turns it; gestures/root_drag.h), a drag over empty space
// orbits the camera, the wheel zooms; the limb or root handle under the
// pointer is highlighted and the joints get handles while the pointer is
// over the preview and nothing plays.

// Reads one of the preview's mouse events (a PointerEventHandler).
void notePointerEvent(const SDL_Event& event);

// Once a tick, after the events: the hover and handle flags follow the
// pointer. What a drag changes the views learn from its commands.
void followPointer(EditorState& state, FrameSequence& sequence);

// Escape (`held`) during a drag puts the limb or figure back and is taken, as is the
// rest of that press; true then, so the tick neither quits nor asks.
bool pointerTakesEscape(bool held);

// True while a limb, a root handle or the camera is being dragged.
bool pointerDragging();
