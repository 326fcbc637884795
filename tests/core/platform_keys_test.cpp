// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window_fixture.h"
#include "e2e/editor_process.h"

#include <SDL.h>

#include <string>

namespace {

using PlatformKeysTest = WindowTest;

// Pumps the preview's events until `done` holds or two seconds pass.
template <typename Condition>
bool pumpUntil(Condition done) {
    for (int waited = 0; waited < 2000; waited += 20) {
        SDL_PumpEvents();
        if (done()) return true;
        e2e::pauseMs(20);
    }
    return false;
}

// The real SDL readings behind the seams: the preview's input focus and the
// five keys the tick acts on, under their virtual key codes.
TEST_F(PlatformKeysTest, ReadsFocusAndHeldKeysOfThePreview) {
    const std::string preview = e2e::findWindow(e2e::kPreviewTitle, 5000);
    ASSERT_FALSE(preview.empty());
    ASSERT_EQ(e2e::run("xdotool windowfocus --sync " + preview), 0);
    EXPECT_TRUE(pumpUntil([] { return previewHasFocus(); }));

    const struct {
        const char* xdotoolName;
        int virtualKey;
    } keys[] = {
        {"Left", VK_LEFT}, {"Up", VK_UP}, {"Right", VK_RIGHT}, {"Down", VK_DOWN}, {"Escape", VK_ESCAPE},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.xdotoolName);
        e2e::run(std::string("xdotool keydown ") + key.xdotoolName);
        EXPECT_TRUE(pumpUntil([&] { return asyncKeyState(key.virtualKey) != 0; }));
        for (const auto& other : keys) {
            if (other.virtualKey != key.virtualKey) {
                EXPECT_EQ(asyncKeyState(other.virtualKey), 0);
            }
        }
        e2e::run(std::string("xdotool keyup ") + key.xdotoolName);
        EXPECT_TRUE(pumpUntil([&] { return asyncKeyState(key.virtualKey) == 0; }));
    }

    // Keys the tick does not use read as released, even while held.
    e2e::run("xdotool keydown a");
    pumpUntil([] { return SDL_GetKeyState(nullptr)[SDLK_a] != 0; });
    EXPECT_NE(SDL_GetKeyState(nullptr)[SDLK_a], 0);
    EXPECT_EQ(asyncKeyState('A'), 0);
    e2e::run("xdotool keyup a");
}

}  // namespace
