#pragma once

#include "anim/editor_state.h"

#include <cstdint>

// The virtual key codes the tick acts on.
constexpr int VK_ESCAPE = 27;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;

constexpr int kKeyCodeCount = 256;

// The key states as last polled, indexed by virtual key code; non-zero means
// held. Refreshed only while the preview has the focus.
extern std::int16_t keyState[kKeyCodeCount];

// Overwrites every entry with the platform's present key state.
void pollKeys(std::int16_t (&keys)[kKeyCodeCount]);

// Polls the keys and turns the camera by sensitivity * 0.04 degrees for each
// arrow key held. A value that has passed 0 or 360 wraps on the next step.
void applyCameraKeys(EditorState& state);
