// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform.h"

#include <SDL.h>
#include <glib.h>

#include <ctime>

// Answers the editor's questions about time, focus, held keys and install location from the system
// clock, SDL and /proc. The focus, key and swap functions can also be reached through the
// replaceable pointers defined after them.
std::uint32_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::uint64_t milliseconds =
        std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
    // Keeps the low 32 bits, which wrap after about 49.7 days; across a wrap, 5 minus 4294967290
    // in unsigned arithmetic still gives 11.
    return static_cast<std::uint32_t>(milliseconds);
}

bool previewHasFocus() { return (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0; }

bool previewHasPointer() { return (SDL_GetAppState() & SDL_APPMOUSEFOCUS) != 0; }

std::int16_t asyncKeyState(int virtualKey) {
    SDLKey key;
    switch (virtualKey) {
        case VK_SHIFT: return (SDL_GetModState() & KMOD_SHIFT) != 0 ? 1 : 0;
        case VK_CONTROL: return (SDL_GetModState() & KMOD_CTRL) != 0 ? 1 : 0;
        case VK_LEFT: key = SDLK_LEFT; break;
        case VK_UP: key = SDLK_UP; break;
        case VK_RIGHT: key = SDLK_RIGHT; break;
        case VK_DOWN: key = SDLK_DOWN; break;
        case VK_ESCAPE: key = SDLK_ESCAPE; break;
        default: return 0;
    }
    int keyCount = 0;
    const Uint8* keys = SDL_GetKeyState(&keyCount);
    // The array is indexed by key symbol, so a symbol at or past its length reads as not held.
    if (keys == nullptr || int(key) >= keyCount) return 0;
    return keys[key] != 0 ? 1 : 0;
}

void swapPreviewBuffers() { SDL_GL_SwapBuffers(); }

FocusTest previewFocusTest = previewHasFocus;
FocusTest previewPointerTest = previewHasPointer;
KeyStateReader keyStateReader = asyncKeyState;
BufferSwap bufferSwap = swapPreviewBuffers;

char* installationDirectory() {
    gchar* executable = g_file_read_link("/proc/self/exe", nullptr);
    // A heap copy, since the caller releases the result with g_free on either path.
    if (executable == nullptr) return g_strdup(".");
    gchar* binDirectory = g_path_get_dirname(executable);
    // /usr/bin/zorvalit gives /usr/bin, then /usr.
    gchar* prefix = g_path_get_dirname(binDirectory);
    g_free(binDirectory);
    g_free(executable);
    return prefix;
}
