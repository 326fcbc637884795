// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/stored_figure.h"

#include "pose/float_bits.h"

// Converts a scene's figure into the compact form an undo step holds, and back again.
// storedFigureOf and storedCostOf apply the same placement test, so the bytes counted before a
// copy equal those of the copy itself. figureFrom reverses the conversion, and an empty placement
// list stands for blank placements throughout.
std::size_t StoredFigure::cost() const {
    return frames.size() * sizeof(StoredFrame) + placements.size() * sizeof(Placement) + name.size();
}

bool isBlankPlacement(const Placement& p) {
    return (bitsOf(p.x) | bitsOf(p.y) | bitsOf(p.z) | bitsOf(p.facing)) == 0;
}

StoredFigure storedFigureOf(const Scene& scene, std::int32_t figure) {
    StoredFigure stored;
    stored.name = scene.name(figure);
    stored.colour = scene.colour(figure);
    const std::int32_t count = scene.count();
    stored.frames.reserve(std::size_t(count));
    bool placed = false;
    for (std::int32_t i = 0; i < count; ++i) {
        stored.frames.push_back(storedFieldsOf(scene.frameAt(figure, i)));
        placed = placed || !isBlankPlacement(scene.placementAt(figure, i));
    }
    // One placement that is not blank stores the whole list, so that placement i still belongs to
    // frame i.
    if (placed) {
        const PlacementList& placements = scene.figureAt(figure).placements;
        stored.placements.assign(placements.begin(), placements.end());
    }
    return stored;
}

std::size_t storedCostOf(const Scene& scene, std::int32_t figure) {
    bool placed = false;
    // The first placement that is not blank settles the answer, since storedFigureOf would then
    // keep all of them.
    for (std::int32_t i = 0; i < scene.count() && !placed; ++i) {
        placed = !isBlankPlacement(scene.placementAt(figure, i));
    }
    return std::size_t(scene.count()) * (sizeof(StoredFrame) + (placed ? sizeof(Placement) : 0)) +
           scene.name(figure).size();
}

SceneFigure figureFrom(const StoredFigure& stored) {
    SceneFigure figure;
    figure.name = stored.name;
    figure.colour = stored.colour;
    FrameList frames;
    frames.reserve(stored.frames.size());
    for (const StoredFrame& frame : stored.frames) frames.push_back(frameFrom(frame));
    figure.poses.assignAll(std::move(frames));
    joinBlendFrame(figure.poses);
    if (stored.placements.empty()) {
        // The list was left out as blank, but the figure still needs one placement for each frame.
        figure.placements.resize(stored.frames.size());
    } else {
        figure.placements.assign(stored.placements.begin(), stored.placements.end());
    }
    return figure;
}

void joinBlendFrame(FrameSequence& poses) {
    for (int k = 0; k < kLimbCount; ++k) poses.blendFrame.limbs[k].parent = kLimbParents[k];
}
