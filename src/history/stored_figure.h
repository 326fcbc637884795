// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/placement.h"
#include "anim/scene.h"
#include "history/stored_frame.h"

#include <cstdint>
#include <string>
#include <vector>

// What an undo step keeps of a whole figure while the scene lacks it (an
// added figure undone, a removed one): its frames' stored fields, its
// placements as their bit patterns, and its name and colour.
struct StoredFigure {
    std::string name;
    Colour colour;
    std::vector<StoredFrame> frames;
    std::vector<Placement> placements;   // one per frame, or empty for every bit zero

    // Bytes the history counts for it: its frames, its placements when any
    // is not zero, and its name.
    std::size_t cost() const;
};

// Every bit of the placement zero: a -0 counts as a value of its own.
bool isBlankPlacement(const Placement& placement);

StoredFigure storedFigureOf(const Scene& scene, std::int32_t figure);
// storedFigureOf(scene, figure).cost(), without the copy.
std::size_t storedCostOf(const Scene& scene, std::int32_t figure);
// The figure as it was stored, each frame with its hierarchy and
// orientations rebuilt (frameFrom), its blend frame joined as below.
SceneFigure figureFrom(const StoredFigure& stored);
// Playback draws a figure from a copy of its blend frame, which joins the
// joints by the rig's parents: poses put back get them, as loaded ones do.
void joinBlendFrame(FrameSequence& poses);
