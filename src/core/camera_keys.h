// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/editor_state.h"
#include "core/platform.h"

#include <cstdint>

// The key states as last polled, indexed by virtual key code; non-zero means
// held. Refreshed only while the preview has the focus.
extern std::int16_t keyState[kKeyCodeCount];

// Overwrites every entry with the platform's present key state.
void pollKeys(std::int16_t (&keys)[kKeyCodeCount]);

// Polls the keys and turns the camera by sensitivity * 0.04 degrees for each
// arrow key held. A value that has passed 0 or 360 wraps on the next step.
void applyCameraKeys(EditorState& state);
