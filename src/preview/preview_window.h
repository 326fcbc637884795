// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/icon_picture.h"

#include <SDL.h>

#include <cstdint>

// The SDL video surface of the preview; null when the window could not be made.
extern SDL_Surface* previewSurface;
extern const char kPreviewCaption[];
// The size of its picture; the window cannot be resized.
constexpr int kPreviewWidth = 800;
constexpr int kPreviewHeight = 600;

// Sets what SDL reads from the environment for the preview: the click that
// gives the preview the focus acts, as the clicks after it do, whatever the
// window manager; and SDL_VIDEO_WINDOW_POS is there, empty (SDL's "as it
// likes") unless the user set it, for askPreviewSpot. A setting the user
// made stays. Call before any thread exists (setenv that adds a variable
// beside a thread that reads the environment is a race) and before SDL
// starts.
void preparePreviewEnvironment();

// Has the preview open with its frame's top left corner at (x, y) instead
// of centred on the screen, unless the user's SDL_VIDEO_WINDOW_POS says
// where. Call after preparePreviewEnvironment and before openPreview; other
// threads may be running: the variable is there already, so writing it
// replaces one entry of the environment instead of growing it.
void askPreviewSpot(int x, int y);

// Starts SDL's video subsystem and opens the kPreviewWidth by kPreviewHeight preview with its GL
// state, caption, console title and `icon` (none when null). Failures are
// printed on standard output; always returns 0.
std::int32_t openPreview(const IconPicture* icon = nullptr);
// Opens the GL window with a depth buffer, double buffering and swaps synced
// to the display where the driver offers that, and sets up
// the viewport and the 90-degree projection. 1 when the window exists, else 0.
std::int32_t createGLWindow(std::int32_t width, std::int32_t height, std::int8_t bitsPerPixel,
                             std::uint8_t fullscreen);
// Called with each key pressed in the preview, in the order pressed.
using KeyPressHandler = void (*)(const SDL_keysym& key);

// Called with each mouse button and motion event of the preview.
using PointerEventHandler = void (*)(const SDL_Event& event);

// Reads every pending event of the preview and discards it, its close
// request too, after handing key presses to `onKeyPress` and mouse events to
// `onPointer` when given. True
// when one of them means the window's picture must be drawn again: it was
// uncovered or shown (SDL_VIDEOEXPOSE, SDL_ACTIVEEVENT) or resized.
bool drainEvents(KeyPressHandler onKeyPress = nullptr, PointerEventHandler onPointer = nullptr);
// The file descriptor of the preview's connection to its X server, readable
// when events for the window arrive; -1 without one (no window, or SDL not
// on X).
int previewConnection();
// True when events of the preview were already read from the connection and
// wait in Xlib's or SDL's queue, where waiting on the connection would not
// see them. Sends what Xlib still buffers for the server, as SDL's own event
// pump does.
bool previewEventsWaiting();
// The preview's X window; 0 without one.
unsigned long previewWindowHandle();
// Releases the surface and shuts SDL down; the libraries loaded so far stay
// loaded until exit (pinLoadedLibraries). Always 0.
std::int32_t closePreview();
