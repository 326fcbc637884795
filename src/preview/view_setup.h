// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The GL state every picture of the figure is drawn in, shared by the preview
// window and offscreen drawing so that both show the same picture.

// Viewport of width by height and the 90-degree perspective (vertical field
// of view) at their aspect, with the model-view matrix selected and reset.
void setUpProjection(std::int32_t width, std::int32_t height);

// Smooth lines 4 pixels wide and a white clear colour with alpha 0.
void setUpDrawingState();
