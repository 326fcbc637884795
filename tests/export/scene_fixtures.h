// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A scene for the exports: the jumping jack that jumps, and a second one
// facing it that does the same a frame later; and the joints the model
// places for them.

#include "anim/placement.h"
#include "anim/scene.h"
#include "export/motion_fixtures.h"
#include "export/sampling.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace scene_fixtures {

using motion_fixtures::LimbChange;
using motion_fixtures::Point;
using motion_fixtures::kPi;
using motion_fixtures::posed;

// Arms up over the head and legs apart: the top of a jumping jack.
inline Frame armsUp(std::int32_t interval) {
    return posed({{ARMUPR, 2.4f, 0, 0, 0}, {ARMUPL, -2.4f, 0, 0, 0}, {ARMDOWNR, 0.3f, 0, 0, 0},
                  {ARMDOWNL, -0.3f, 0, 0, 0}, {LEGUPR, 0.35f, 0, 0, 0}, {LEGUPL, -0.35f, 0, 0, 0}},
                 interval, 1, SINUS);
}

inline Frame armsDown(std::int32_t interval) { return posed({}, interval, 1, SINUS); }

inline SceneFigure figureOf(std::string name, Colour colour, const std::vector<Frame>& frames,
                            const std::vector<Placement>& placements) {
    SceneFigure figure;
    figure.name = std::move(name);
    figure.colour = colour;
    for (const Frame& frame : frames) figure.poses.append(frame);
    figure.placements.assign(placements.begin(), placements.end());
    return figure;
}

// Frame 1 has the first figure at the top of its jump, 0.4 up; frame 2 the
// second, which stands two units along +z facing the first (facing pi,
// 1800 tenths of a degree). Into the last frame the first figure turns once
// round as it lands.
inline Scene jumpingScene(const std::string& secondName = "Figure 2") {
    const std::int32_t t[] = {300, 250, 250, 400};
    SceneFigure first = figureOf("Figure 1", kFigurePalette[0],
                                 {armsDown(t[0]), armsUp(t[1]), armsDown(t[2]), armsDown(t[3])},
                                 {{0, 0, 0, 0}, {0, 0.4f, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 2 * kPi}});
    SceneFigure second = figureOf(secondName, kFigurePalette[1],
                                  {armsDown(t[0]), armsDown(t[1]), armsUp(t[2]), armsDown(t[3])},
                                  {{0, 0, 2, kPi}, {0, 0, 2, kPi}, {0, 0.4f, 2, kPi}, {0, 0, 2, kPi}});
    std::vector<SceneFigure> figures;
    figures.push_back(std::move(first));
    figures.push_back(std::move(second));
    return Scene::ofFigures(std::move(figures));
}

inline AnimationSampler plannedScene(const Scene& scene, std::int32_t rate) {
    AnimationSampler sampler;
    Outcome status;
    SamplingOptions options;
    options.rate = rate;
    EXPECT_GT(sampler.plan(scene, options, &status), 0) << describe(status);
    return sampler;
}

// Figure `figure`'s points in sample k where the scene puts them, named as
// motion_fixtures::solvedJoints names them: ORIGIN under `root`, every other
// name after `prefix`.
inline std::map<std::string, Point> placedJoints(AnimationSampler& sampler, std::int64_t k, std::int32_t figure,
                                                 const std::string& root = "ORIGIN",
                                                 const std::string& prefix = "") {
    Vec3 placed[kLimbCount];
    placeJoints(sampler.poseAt(k, figure), sampler.placementAt(k, figure), placed);
    const auto at = [&placed](int limb) { return Point{placed[limb].x, placed[limb].y, placed[limb].z}; };
    // ORIGIN's own position is not solved: the root is where the placement
    // puts (0, 0, 0).
    const Placement& placement = sampler.placementAt(k, figure);
    const Point origin{placement.x, placement.y, placement.z};
    std::map<std::string, Point> joints;
    joints[root] = origin;
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        joints[prefix + kLimbNames[limb]] = kLimbParents[limb] == ORIGIN ? origin : at(kLimbParents[limb]);
        bool leaf = true;
        for (int child = TORSO; child < kLimbCount; ++child) leaf = leaf && kLimbParents[child] != limb;
        if (leaf) joints[prefix + kLimbNames[limb] + "_END"] = at(limb);
    }
    return joints;
}

}  // namespace scene_fixtures
