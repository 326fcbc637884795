// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How exported pictures show the figure: the preview's camera and picture
// size, and whether the environment box is drawn around each pose.
struct ExportView {
    std::int32_t width = 800;
    std::int32_t height = 600;
    float yaw = 0.0f;     // degrees, as the preview's camera
    float pitch = 0.0f;
    float distance = 4.0f;   // eye to the figure's root, as the preview's zoom leaves it
    bool environment = false;
    // The camera turned by yaw and pitch, but aimed and set back so that it
    // holds the whole motion of every figure (export/fit_camera.h).
    bool fit = false;
    // PNG and GIF: the background is left transparent (alpha 0) instead of white.
    bool transparent = false;
};
