// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/scene_figures.h"

#include "pose/kinematics.h"
#include "preview/placed_pose.h"
#include "preview/scene.h"

#include <algorithm>

namespace {

// Draws the figures of a scene, either for editing with an onion skin or for playback from blended
// poses. A pose is solved, then placed, then drawn; in the editing view the selected figure's
// poses go unsolved to drawPlacedOnionSkin instead. The selected figure keeps the caller's view,
// while the others get a copy without a selected limb. With the floor shown, the figure pass runs
// twice, with the grid drawn in between.
void colourOf(const Scene& scene, std::int32_t figure, float (&rgb)[3]) {
    const Colour c = scene.colour(figure);
    rgb[0] = float(c.r) / 255.0f;
    rgb[1] = float(c.g) / 255.0f;
    rgb[2] = float(c.b) / 255.0f;
}

// Only the selected figure shows the selected limb.
SceneView plainView(const SceneView& view) {
    SceneView plain = view;
    plain.selectedLimb = -1;
    return plain;
}

// Takes a pose that is already solved and placed and draws it as it stands, so callers must have
// done both steps first.
void drawPlaced(const SceneView& view, const Scene& scene, std::int32_t figure, const Frame& pose) {
    float rgb[3];
    colourOf(scene, figure, rgb);
    drawFigure(view, pose, rgb[0], rgb[1], rgb[2], 1.0f);
}

}  // namespace

void placedFrameOf(const Scene& scene, std::int32_t figure, std::int32_t index, Frame& pose) {
    // The assignment overwrites all that `pose` held, so one Frame can serve figure after figure.
    // Solving and placing then change this copy, not the scene; the placement is applied to solved
    // joints, so it comes last.
    pose = scene.frameAt(figure, index);
    solvePose(pose);
    placePose(pose, scene.placementAt(figure, index));
}

EnvironmentBounds environmentOfScene(const Scene& scene, std::int32_t index) {
    // Outside the frames no figure may be looked up by `index`, so the call is handed on before
    // the loop.
    if (index < 0 || index >= scene.count()) return environmentOf(scene.poses(0), index);
    Frame pose;
    EnvironmentBounds box;
    // The margin is the same on every side, so the box around every figure's
    // grown box is the grown box around all their joints.
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        placedFrameOf(scene, f, index, pose);
        const EnvironmentBounds one = environmentAround(pose);
        // The first figure's box replaces the start value instead of being merged with it, or that
        // value could leak into the result: from min.x of 2 and 3 the answer must be 2.
        if (f == 0) {
            box = one;
            continue;
        }
        box.min = {std::min(box.min.x, one.min.x), std::min(box.min.y, one.min.y), std::min(box.min.z, one.min.z)};
        box.max = {std::max(box.max.x, one.max.x), std::max(box.max.y, one.max.y), std::max(box.max.z, one.max.z)};
    }
    return box;
}

namespace {

// The editing view of every figure, without the floor.
void drawSceneFigures(const SceneView& view, const Scene& scene, std::int32_t selected, std::int32_t current,
                      std::int32_t earlier) {
    // Outside the frames the walls and the other figures are left out, but the selected figure's
    // onion skin is still asked for.
    const bool inFrames = current >= 0 && current < scene.count();
    if (inFrames && view.showEnvironment) drawEnvironment(view);
    if (inFrames) {
        const SceneView plain = plainView(view);
        Frame pose;
        for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
            // Skipped here because it is drawn after the loop, on top of the others.
            if (f == selected) continue;
            placedFrameOf(scene, f, current, pose);
            drawPlaced(plain, scene, f, pose);
        }
    }
    float rgb[3];
    colourOf(scene, selected, rgb);
    drawPlacedOnionSkin(view, scene.poses(selected), &scene.figureAt(selected).placements, rgb, current, earlier,
                        false);
}

void drawPlayedFigures(const SceneView& view, const Scene& scene, std::int32_t selected,
                       const PlayedScene& played) {
    // The poses were solved and placed by drawSceneBlended, so this can run once per floor side
    // without repeating that work.
    const SceneView plain = plainView(view);
    for (std::size_t f = 0; f < played.poses.size(); ++f) {
        if (std::int32_t(f) != selected) drawPlaced(plain, scene, std::int32_t(f), played.poses[f]);
    }
    // `selected` indexes the poses unchecked: it must be from 0 to one less than the number of
    // figures.
    drawPlaced(view, scene, selected, played.poses[std::size_t(selected)]);
}

}  // namespace

void drawSceneOnionSkin(const SceneView& view, const Scene& scene, std::int32_t selected, std::int32_t current,
                        std::int32_t earlier) {
    if (!view.showFloor) {
        drawSceneFigures(view, scene, selected, current, earlier);
        return;
    }
    // The side beyond the grid's plane comes first, then the grid, then the near side, so the grid
    // covers the one and is covered by the other.
    beginFloorSide(view, false);
    drawSceneFigures(view, scene, selected, current, earlier);
    endFloorSide();
    drawFloor(view);
    beginFloorSide(view, true);
    drawSceneFigures(view, scene, selected, current, earlier);
    endFloorSide();
}

void drawSceneBlended(const SceneView& view, const Scene& scene, std::int32_t selected, std::int32_t index, float t,
                      PlayedScene& played) {
    const std::size_t figures = std::size_t(scene.figureCount());
    // Grows only when the figures change, never from tick to tick.
    if (played.poses.size() != figures) {
        // Both vectors change size together, because the test above looks at `poses` alone.
        played.poses.resize(figures);
        played.placements.resize(figures);
    }
    // Each blend frame gives its figure's rig parents and root.
    for (std::size_t f = 0; f < figures; ++f) played.poses[f] = scene.poses(std::int32_t(f)).blendFrame;
    // Writes through bare pointers, one pose and one placement per figure, so the resize must come
    // before it and the solving after it.
    scene.blend(index, t, played.poses.data(), played.placements.data());
    for (std::size_t f = 0; f < figures; ++f) {
        Frame& pose = played.poses[f];
        solvePose(pose);
        placePose(pose, played.placements[f]);
    }
    if (!view.showFloor) {
        drawPlayedFigures(view, scene, selected, played);
        return;
    }
    beginFloorSide(view, false);
    drawPlayedFigures(view, scene, selected, played);
    endFloorSide();
    drawFloor(view);
    beginFloorSide(view, true);
    drawPlayedFigures(view, scene, selected, played);
    endFloorSide();
}
