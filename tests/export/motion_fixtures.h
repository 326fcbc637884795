// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Animations for the motion writers, each built to meet one way a motion
// file can go wrong, and the joint positions the model solves for them.

#include "anim/frame_sequence.h"
#include "export/export_request.h"
#include "export/sampling.h"
#include "pose/frame.h"
#include "pose/rig.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace motion_fixtures {

constexpr float kPi = 3.14159265f;

struct LimbChange {
    LimbId limb;
    float angleXY;
    float angleYZ;
    float angleZX;
    float length;
};

// The standing figure with each change added to its limb; settings of the
// transition that follows.
inline Frame posed(std::vector<LimbChange> changes, std::int32_t interval, std::int32_t frequency,
                   std::uint8_t easing) {
    Frame frame = standingFrame();
    for (const LimbChange& c : changes) {
        Limb& limb = frame.limbs[c.limb];
        limb.angleXY += c.angleXY;
        limb.angleYZ += c.angleYZ;
        limb.angleZX += c.angleZX;
        limb.length += c.length;
    }
    frame.interval = interval;
    frame.frequency = frequency;
    frame.easing = easing;
    rebuildHierarchy(frame, kLimbParents);
    return frame;
}

inline FrameSequence sequenceOf(const FrameList& frames) {
    FrameSequence sequence;
    for (const Frame& frame : frames) sequence.append(frame);
    return sequence;
}

// Every length fixed. Limbs twist about their own axis, the waist turns a
// quarter about x (where z and y of the BVH channels become one axis), an
// arm swings through a whole circle over three frames, easing and frequency
// vary.
inline FrameSequence swinging() {
    return sequenceOf({
        posed({}, 400, 1, SINUS),
        posed({{WAIST, 0, kPi / 2, 0, 0}, {ARMUPR, 2 * kPi / 3, 0.4f, 0, 0}, {LEGUPL, 0.5f, 0, 0.6f, 0},
               {NECK, 0, 1.2f, 0.3f, 0}},
              300, 2, LINEAR),
        posed({{ARMUPR, 4 * kPi / 3, -0.3f, 0.2f, 0}, {TORSO, 0.3f, 0.2f, -0.4f, 0}, {FEETR, 0, 0.8f, 2.5f, 0}},
              300, 1, SINUS),
        posed({{ARMUPR, 2 * kPi, 0, 0, 0}, {ARMDOWNL, -1.0f, 2.0f, 0.5f, 0}}, 200, 1, LINEAR),
    });
}

// Lengths change: ARMUPR (a limb with a child), NECK (a leaf), FEETL (a leaf
// that passes through zero to a negative length). In frame 1 LEGUPL has the
// orientation (0, 0, 0, 0) that pasting the empty clipboard leaves: there
// the limb has no direction and no extent.
inline FrameSequence stretching() {
    Frame collapsed = posed({{ARMUPR, 0.6f, 0.3f, 0, 0.4f}, {NECK, 0.2f, 0, 0, 0.5f}, {FEETL, 0, 0, 0, -0.5f}}, 500,
                            1, LINEAR);
    collapsed.limbs[LEGUPL].orientation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    return sequenceOf({
        posed({}, 500, 1, LINEAR),
        collapsed,
        posed({{ARMUPR, -0.4f, 0, 0.3f, -0.3f}, {NECK, 0, 0.5f, 0, -0.1f}, {WAIST, 0.2f, 0, 0, 0}}, 300, 2, SINUS),
    });
}

// Both of the above one after the other: what the readers are shown.
inline FrameSequence everything() {
    const FrameSequence first = swinging();
    const FrameSequence second = stretching();
    FrameList frames = first.allFrames();
    frames.insert(frames.end(), second.allFrames().begin(), second.allFrames().end());
    return sequenceOf(frames);
}

inline AnimationSampler planned(const FrameSequence& sequence, std::int32_t rate, double durationLimit = 0.0) {
    AnimationSampler sampler;
    Outcome status;
    SamplingOptions options;
    options.rate = rate;
    options.durationLimit = durationLimit;
    EXPECT_GT(sampler.plan(sequence, options, &status), 0) << describe(status);
    return sampler;
}

// An export of the default settings to `path`.
inline ExportRequest requestFor(const std::string& path) {
    ExportRequest request;
    request.output = path;
    return request;
}

using Point = std::array<double, 3>;

// The points a motion file must reproduce in sample k, by the name a reader
// gives them: each limb's start under the limb's name (ORIGIN at the root),
// each leaf's end under its name with "_END".
inline std::map<std::string, Point> solvedJoints(AnimationSampler& sampler, std::int64_t k) {
    const Frame& pose = sampler.poseAt(k);
    const auto at = [&pose](int limb) {
        if (limb == ORIGIN) return Point{0.0, 0.0, 0.0};
        const Vec3& p = pose.limbs[limb].position;
        return Point{p.x, p.y, p.z};
    };
    std::map<std::string, Point> joints;
    joints[kLimbNames[ORIGIN]] = at(ORIGIN);
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        joints[kLimbNames[limb]] = at(kLimbParents[limb]);
        bool leaf = true;
        for (int child = TORSO; child < kLimbCount; ++child) leaf = leaf && kLimbParents[child] != limb;
        if (leaf) joints[std::string(kLimbNames[limb]) + "_END"] = at(limb);
    }
    return joints;
}

}  // namespace motion_fixtures
