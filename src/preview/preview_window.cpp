// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/preview_window.h"

#include "preview/console_title.h"
#include "preview/gl_driver_pin.h"
#include "preview/head_sphere.h"
#include "preview/view_setup.h"

#include <GL/gl.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Brings up one SDL window with a GL context, hands its input to callbacks and tears it down
// again. openPreview starts SDL first, since createGLWindow needs the video subsystem, and sets
// the drawing state only once a window exists. Opening and closing share the surface pointer,
// while drainEvents works on SDL's own queue.
SDL_Surface* previewSurface = nullptr;
const char kPreviewCaption[] = "Zorvalit ver 0.2.2(PRO-FINAL BETA) by Quenmar";

namespace {

// SDL_VIDEO_WINDOW_POS was set before the editor started.
bool userPlacesPreview = false;

}  // namespace

void preparePreviewEnvironment() {
    // Posing goes back and forth between the panel and the preview. Under a
    // click-to-focus window manager the press that focuses the preview
    // arrives with the focus, and SDL drops such a press by default: the
    // first click on a limb would select nothing, the first drag turn nothing.
    setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 0);
    userPlacesPreview = getenv("SDL_VIDEO_WINDOW_POS") != nullptr;
    if (!userPlacesPreview) setenv("SDL_VIDEO_WINDOW_POS", "", 1);
}

void askPreviewSpot(int x, int y) {
    if (userPlacesPreview) return;
    const std::string spot = std::to_string(x) + "," + std::to_string(y);
    setenv("SDL_VIDEO_WINDOW_POS", spot.c_str(), 1);
}

namespace {

// SDL's connection to the X server of the preview, null without one.
Display* previewDisplay = nullptr;

Display* displayOfWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

// A copy of `icon` as a surface SDL reads RGBA bytes from; null when SDL
// cannot make one.
SDL_Surface* iconSurface(const IconPicture& icon) {
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const Uint32 red = 0xff000000, green = 0x00ff0000, blue = 0x0000ff00, alpha = 0x000000ff;
#else
    const Uint32 red = 0x000000ff, green = 0x0000ff00, blue = 0x00ff0000, alpha = 0xff000000;
#endif
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, icon.width, icon.height, 32, red, green, blue, alpha);
    if (surface == nullptr) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < icon.height; ++y) {
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + std::size_t(y) * surface->pitch,
                    icon.rgba + std::size_t(y) * icon.rowBytes, std::size_t(icon.width) * 4);
    }
    SDL_UnlockSurface(surface);
    return surface;
}

}  // namespace

std::int32_t openPreview(const IconPicture* icon) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fputs("SDL_INIT_VIDEO_ERROR\n", stdout);
        return 0;
    }
    // The window takes its icon when it is made.
    SDL_Surface* iconCopy = icon != nullptr ? iconSurface(*icon) : nullptr;
    if (iconCopy != nullptr) SDL_WM_SetIcon(iconCopy, nullptr);
    const std::int32_t opened = createGLWindow(kPreviewWidth, kPreviewHeight, 32, 0);
    SDL_FreeSurface(iconCopy);
    if (opened == 0) {
        std::fputs("OPENGL_INIT_ERROR\n", stdout);
        return 0;
    }
    setUpDrawingState();
    SDL_WM_SetCaption(kPreviewCaption, nullptr);
    setConsoleTitle(kPreviewCaption);
    return 0;
}

std::int32_t createGLWindow(std::int32_t width, std::int32_t height, std::int8_t bitsPerPixel,
                             std::uint8_t fullscreen) {
    if (bitsPerPixel >= 24) {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        if (bitsPerPixel == 32) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    } else if (bitsPerPixel == 16) {
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    }
    // Every tick clears the depth buffer, the environment walls are depth
    // tested and the picture is swapped in: neither may be left to chance.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Pictures are swapped in at the display's refresh where the driver can;
    // where it cannot, the tick's pace alone spaces them.
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);

    const Uint32 flags = fullscreen != 0 ? SDL_OPENGL | SDL_FULLSCREEN : SDL_OPENGL;
    previewSurface = SDL_SetVideoMode(width, height, bitsPerPixel, flags);
    if (previewSurface == nullptr) return 0;
    previewDisplay = displayOfWindow();

    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    setUpProjection(width, height);
    return 1;
}

bool drainEvents(KeyPressHandler onKeyPress, PointerEventHandler onPointer) {
    // One such event in the batch is enough; later events never reset it.
    bool exposed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_KEYDOWN:
                if (onKeyPress != nullptr) onKeyPress(event.key.keysym);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                if (onPointer != nullptr) onPointer(event);
                break;
            case SDL_VIDEOEXPOSE:
            case SDL_ACTIVEEVENT:
            case SDL_VIDEORESIZE: exposed = true; break;
            default: break;
        }
    }
    return exposed;
}

int previewConnection() { return previewDisplay != nullptr ? ConnectionNumber(previewDisplay) : -1; }

bool previewEventsWaiting() {
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return true;
    return previewDisplay != nullptr && XEventsQueued(previewDisplay, QueuedAfterFlush) > 0;
}

unsigned long previewWindowHandle() {
    if (previewSurface == nullptr) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return 0;
    // sdl12-compat names the one window it has `window` alone.
    return info.info.x11.wmwindow != 0 ? info.info.x11.wmwindow : info.info.x11.window;
}

std::int32_t closePreview() {
    SDL_FreeSurface(previewSurface);
    previewSurface = nullptr;
    previewDisplay = nullptr;
    // Here rather than when the window opens, where it would hold up the
    // first picture: SDL_Quit is what unloads the GL driver.
    pinLoadedLibraries();
    SDL_Quit();
    forgetSolidSpheres();
    return 0;
}
