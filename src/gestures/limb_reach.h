// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gestures/limb_drag.h"
#include "gestures/screen_camera.h"
#include "pose/frame.h"
#include "pose/vec3.h"

#include <cstdint>

// Two-bone reach: the turns of a chain's upper and lower limb (pose/
// reach_chain.h) that bring the chain's end to a point. Conventions:
// - the frame's joints must be solved; positions are model units;
// - the chain starts at the upper limb's start joint (shoulder or hip) and
//   bends at its end (elbow or knee); lengths are never changed;
// - the new bend lies in the plane through the start joint, the point and the
//   side the elbow or knee sticks out to now, so it keeps bending that way;
//   a straight chain bends towards where its upper limb points now;
// - a point beyond the chain's length gets the chain straight towards it, a
//   point nearer the start joint than the chain can fold gets it folded
//   towards the point;
// - for a foot the point is where the foot's end goes: the foot keeps its
//   angles, so its direction, and the ankle goes where that puts it;
// - the turns are increments of the three angles: angleXY and angleZX as
//   turnToward gives them, and angleYZ only where it rules the direction out
//   (it caps how far the limb can point along y), by the least that lets it.
struct ReachTurn {
    float dXY = 0.0f;
    float dYZ = 0.0f;
    float dZX = 0.0f;
};
struct ChainReach {
    std::int32_t upper = 0;   // ORIGIN: `end` ends no chain, no turn
    std::int32_t lower = 0;
    ReachTurn upperTurn;
    ReachTurn lowerTurn;
};
ChainReach reachPoint(const Frame& frame, std::int32_t end, const Vec3& point);

// A reach of limb `end`'s end to window point (x, y): towards the point under
// the pointer in the plane through the chain's start joint that faces the
// camera, as a drag of one limb finds its point.
ChainReach dragReach(const Frame& frame, std::int32_t end, const ScreenCamera& camera, double x, double y);
// The same for a figure the scene places (pointerInFigure).
ChainReach dragPlacedReach(const Frame& frame, const Placement& placement, std::int32_t end,
                           const ScreenCamera& camera, double x, double y);
