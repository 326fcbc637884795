// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/scene.h"

#include <cstdint>

// The ground grid View > Floor draws: lines every `spacing` units over
// [minX, maxX] x [minZ, maxZ] at height y = `height`. The corners lie on
// whole spacings, so that the lines stay where they are on the ground while
// the grid grows with the figures.
struct FloorGrid {
    float height = 0.0f;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    float spacing = 0.5f;
};

// How far the grid reaches beyond the outermost figure's root: more than a
// figure's arm or leg.
constexpr float kFloorMargin = 3.0f;

// The height of the standing figure's feet: the lowest joint of the standing
// pose, solved, with its root at the origin.
float standingFeetHeight();

// The grid under frame `index` of `scene` at standingFeetHeight: it spans
// every figure's root where the frame and the one after it (which playback
// blends towards) place it, kFloorMargin beyond on every side, the corners
// rounded outwards to whole spacings. Outside the frames, around the origin.
FloorGrid floorUnder(const Scene& scene, std::int32_t index);
