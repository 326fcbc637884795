// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real preview window, with xdotool and the grab_picture helper: where
// it is on the screen, its picture, the pointer over it and keys to it.

#include "e2e/editor_process.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace e2e {

// Where a window's top left pixel is on the screen.
struct Origin {
    int x = 0;
    int y = 0;
};

inline Origin windowOrigin(const std::string& windowId) {
    Origin origin;
    std::istringstream info(commandOutput("xwininfo -id " + windowId + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        const size_t x = line.find("Absolute upper-left X:");
        const size_t y = line.find("Absolute upper-left Y:");
        if (x != std::string::npos) origin.x = std::atoi(line.c_str() + x + 22);
        if (y != std::string::npos) origin.y = std::atoi(line.c_str() + y + 22);
    }
    return origin;
}

// The preview's 800 by 600 pixels as a binary PPM, as the screen has them now.
inline std::string grabPreview(const Origin& at) {
    return commandOutput(buildDir() + "/tests/grab_picture " + std::to_string(at.x) + " " + std::to_string(at.y) +
                         " 800 600");
}

// The preview's picture once drawing has settled.
inline std::string previewPicture(const Origin& at) {
    pauseMs(400);
    return grabPreview(at);
}

// The colour of window pixel (x, y) in such a picture; -1s outside it.
inline void pixelAt(const std::string& ppm, int x, int y, int rgb[3]) {
    // The header is "P6\n800 600\n255\n".
    std::size_t at = 0;
    for (int newlines = 0; newlines < 3 && at < ppm.size(); ++at) {
        if (ppm[at] == '\n') ++newlines;
    }
    const std::size_t offset = at + (std::size_t(y) * 800 + std::size_t(x)) * 3;
    for (int c = 0; c < 3; ++c) rgb[c] = offset + c < ppm.size() ? static_cast<unsigned char>(ppm[offset + c]) : -1;
}

// The pointer to window pixel (x, y) of the window at `at`.
inline void moveTo(const Origin& at, double x, double y) {
    run("xdotool mousemove " + std::to_string(at.x + int(std::floor(x))) + " " +
        std::to_string(at.y + int(std::floor(y))));
    pauseMs(100);
}

// Gives the preview the keyboard focus and types `keys` ("ctrl+s", "0").
inline void pressInPreview(const std::string& previewId, const std::string& keys) {
    run("xdotool windowfocus --sync " + previewId);
    pauseMs(200);
    run("xdotool key --delay 80 " + keys);
    pauseMs(300);
}

}  // namespace e2e
