// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/long_turns.h"

#include <algorithm>
#include <cmath>

// Finds the limbs and facing that playback turns by more than 180 degrees between neighbouring
// frames. The sweep functions measure single turns, longTurns gathers them into a bit mask and a
// flag, and the scene and sequence queries check the index before fetching frames. pathTurnsLong
// reads that result along a limb's chain of parents.
double orientationSweep(const Quaternion& from, const Quaternion& to) {
    Quaternion prepared = from;
    prepared.prepareSlerp(to);
    if (!prepared.isSlerpActive()) return 0.0;
    // The arc from the dot product prepareSlerp takes, unrounded: the cached
    // float arc of an exact half turn is a little more than one.
    const float d = std::clamp(static_cast<float>(dot(from, to)), -1.0f, 1.0f);
    // A dot product of 0 gives pi, which the strict comparison in longTurns does not count as
    // long; -0.5 gives 4 pi / 3, or 240 degrees, which it does.
    return 2.0 * std::acos(double(d));
}

double facingSweep(const Placement& from, const Placement& to) {
    return std::fabs(double(to.facing) - double(from.facing));
}

LongTurns longTurns(const Frame& from, const Frame& to, const Placement& fromPlacement,
                    const Placement& toPlacement) {
    LongTurns turns;
    for (int k = TORSO; k < kLimbCount; ++k) {
        if (orientationSweep(from.limbs[k].orientation, to.limbs[k].orientation) > kHalfTurn) turns.limbs |= 1u << k;
    }
    turns.facing = facingSweep(fromPlacement, toPlacement) > kHalfTurn;
    return turns;
}

LongTurns longTurnsAt(const Scene& scene, std::int32_t figure, std::int32_t i) {
    if (i < 0 || i + 1 >= scene.count()) return {};
    return longTurns(scene.frameAt(figure, i), scene.frameAt(figure, i + 1), scene.placementAt(figure, i),
                     scene.placementAt(figure, i + 1));
}

bool startsLongTurn(const Scene& scene, std::int32_t i) {
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        if (longTurnsAt(scene, f, i).any()) return true;
    }
    return false;
}

bool startsLongTurn(const FrameSequence& sequence, std::int32_t i) {
    if (i < 0 || i + 1 >= sequence.count()) return false;
    // Equal placements make the facing sweep 0, so only limbs can count here.
    return longTurns(sequence.frameAt(i), sequence.frameAt(i + 1), Placement{}, Placement{}).any();
}

bool pathTurnsLong(const LongTurns& turns, std::int32_t limb) {
    if (turns.facing) return true;
    // The range test on k comes before each table lookup, so an out-of-range limb reports only the
    // facing.
    for (std::int32_t k = limb; k > ORIGIN && k < kLimbCount; k = kLimbParents[k]) {
        if (turns.limb(k)) return true;
    }
    return false;
}
