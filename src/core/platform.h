// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The few operating-system services the editor core uses, with plain function
// pointers where tests put scripted stand-ins.

// The virtual key codes the tick acts on.
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 27;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;

constexpr int kKeyCodeCount = 256;

// Milliseconds from the monotonic clock as a 32-bit count that wraps; only
// unsigned differences of two readings are meaningful.
std::uint32_t monotonicMilliseconds();

// True while the preview window has the keyboard focus (SDL's input focus, as
// of the latest event pump).
bool previewHasFocus();

// True while the pointer is over the preview window (SDL's mouse focus).
bool previewHasPointer();

// Non-zero while the key with this virtual key code is held, as of the latest
// event pump. Only the arrow keys, Escape and Shift (either) are known; every
// other code reads 0.
std::int16_t asyncKeyState(int virtualKey);

// Shows the picture drawn in the preview's back buffer (SDL_GL_SwapBuffers).
void swapPreviewBuffers();

using FocusTest = bool (*)();
using BufferSwap = void (*)();
using KeyStateReader = std::int16_t (*)(int virtualKey);

extern FocusTest previewFocusTest;     // previewHasFocus unless a test replaces it
extern FocusTest previewPointerTest;   // previewHasPointer unless a test replaces it
extern KeyStateReader keyStateReader;  // asyncKeyState unless a test replaces it
extern BufferSwap bufferSwap;          // swapPreviewBuffers unless a test counts the swaps

// The directory above the one holding the running executable, so that the
// catalogue and data directories under it (install_paths.h) work installed
// and in the build tree alike. Owned by the caller, released with g_free.
char* installationDirectory();
