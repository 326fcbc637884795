// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/editor_state.h"
#include "core/platform.h"

#include <cstdint>

// The key states as last polled, indexed by virtual key code; non-zero means
// held. Refreshed only while the preview has the focus.
extern std::int16_t keyState[kKeyCodeCount];

// Overwrites every entry with the platform's present key state.
void pollKeys(std::int16_t (&keys)[kKeyCodeCount]);

// Degrees per second an arrow key turns the camera at sensitivity 1: the
// step of 0.04 per picture at 60 pictures a second.
constexpr float kCameraDegreesPerSecond = 2.4f;
// Longer gaps between two calls (a dialog ran the main loop) count as this.
constexpr std::uint32_t kLongestCameraStep = 100;

// Polls the keys and turns the camera, for each arrow key held, by
// sensitivity * 2.4 degrees per second of `elapsedMilliseconds` (at most
// kLongestCameraStep), so its speed does not depend on the tick rate. A value
// that has passed 0 or 360 wraps on the next step.
void applyCameraKeys(EditorState& state, std::uint32_t elapsedMilliseconds);

// Milliseconds since the previous call, 0 on the first: the time the camera
// keys have been held between two ticks.
std::uint32_t cameraKeyElapsed(std::uint32_t now);
