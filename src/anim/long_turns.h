// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/placement.h"
#include "anim/scene.h"
#include "pose/frame.h"
#include "pose/quaternion.h"

#include <cstdint>

// Which turns playback makes the long way round from one frame to the next.
// The blend takes no shorter way of its own: it turns a limb along the arc
// between the two quaternions as they are (no sign flip), so angles that
// give one pose, 1350 and -2250 tenths, turn differently from a neighbour;
// and it runs the facing straight from one value to the other.

constexpr double kHalfTurn = 3.14159265358979323846;

// The angle (radians) through which the blend turns an orientation from
// `from` to `to`: twice the arc between the quaternions (prepareSlerp's dot
// product, clamped as it clamps it), more than a half turn when that dot
// product is negative; 0 where prepareSlerp leaves the blend copying `from`.
double orientationSweep(const Quaternion& from, const Quaternion& to);
// How far the blend turns the facing: the difference itself.
double facingSweep(const Placement& from, const Placement& to);

struct LongTurns {
    std::uint32_t limbs = 0;   // bit k: limb k turns more than a half turn
    bool facing = false;       // the facing turns more than a half turn

    bool any() const { return limbs != 0 || facing; }
    bool limb(std::int32_t k) const { return (limbs >> k & 1u) != 0; }
};

// The long turns of limbs TORSO to FEETL and of the facing from frame pose
// `from`, placed at `fromPlacement`, to `to` at `toPlacement`.
LongTurns longTurns(const Frame& from, const Frame& to, const Placement& fromPlacement,
                    const Placement& toPlacement);
// Figure `figure`'s long turns from frame i to i + 1; none from the last
// frame, whose pose playback holds.
LongTurns longTurnsAt(const Scene& scene, std::int32_t figure, std::int32_t i);
// Whether some figure turns a limb or its facing the long way from frame i.
bool startsLongTurn(const Scene& scene, std::int32_t i);
// The same for a sequence of poses, which stand still.
bool startsLongTurn(const FrameSequence& sequence, std::int32_t i);
// Whether the end of `limb` travels the long way: the limb itself, one it
// hangs from or the facing turns more than a half turn.
bool pathTurnsLong(const LongTurns& turns, std::int32_t limb);
