// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Poses written in degrees, for the generators of the shipped animation and
// poses, so that both start from one standing figure.

#include "pose/frame.h"
#include "pose/rig.h"

#include <cstdint>

// Angles of one limb in degrees. The figure faces the viewer (+z), so +x is
// its left and +y is up. At zero angles a limb points along +x; `xy` swings
// it in the picture plane (90 up, -90 down, -180 to the figure's right), then
// `yz` tips it about the x axis: a negative `yz` brings a hanging limb
// towards the viewer, a positive one a raised limb.
struct LimbAngles {
    float xy = 0.0f;
    float yz = 0.0f;
    float zx = 0.0f;
};

struct Pose {
    LimbAngles limbs[kLimbCount];

    LimbAngles& operator[](LimbId id) { return limbs[id]; }
};

// Model units. The origin sits at the hips; the preview's camera, 4 units
// away with a 90 degree field of view, sees 4 units above and below it.
constexpr float kLengths[kLimbCount] = {
    0.0f,              // ORIGIN
    1.5f,  0.35f,      // TORSO, WAIST
    0.35f,             // NECK (the head, radius 0.4, sits on top of it)
    1.0f,  1.0f,       // ARMUPR, ARMUPL
    1.25f, 1.25f,      // LEGUPR, LEGUPL
    0.9f,  0.9f,       // ARMDOWNR, ARMDOWNL
    1.25f, 1.25f,      // LEGDOWNR, LEGDOWNL
    0.35f, 0.35f,      // FEETR, FEETL
};

// Upright, arms hanging a little away from the body with the forearms bent
// forward, legs slightly apart, feet pointing at the viewer. Angles of limbs
// on the figure's right stay near -90 (down) and go past -180 when raised,
// never jumping to the equivalent positive angle: frames that differ by a
// full turn would blend the long way round.
inline Pose standing() {
    Pose p;
    p[TORSO] = {90, 0};
    p[WAIST] = {-90, 0};
    p[NECK] = {90, 0};
    p[ARMUPR] = {-105, -4};
    p[ARMUPL] = {-75, -4};
    p[ARMDOWNR] = {-98, -15};
    p[ARMDOWNL] = {-82, -15};
    p[LEGUPR] = {-97, 0};
    p[LEGUPL] = {-83, 0};
    p[LEGDOWNR] = {-94, 0};
    p[LEGDOWNL] = {-86, 0};
    p[FEETR] = {-90, -85};
    p[FEETL] = {-90, -85};
    return p;
}

// The same pose seen in a mirror: left and right limbs swap, and each
// direction's x is negated (xy becomes 180 - xy on the same side of the
// horizontal, zx its negative).
inline LimbAngles mirroredAngles(LimbAngles a) {
    a.xy = (a.xy > 0 ? 180.0f : -180.0f) - a.xy;
    a.zx = -a.zx;
    return a;
}

inline Pose mirrored(const Pose& source) {
    constexpr LimbId kPairs[][2] = {
        {ARMUPR, ARMUPL}, {ARMDOWNR, ARMDOWNL}, {LEGUPR, LEGUPL},
        {LEGDOWNR, LEGDOWNL}, {FEETR, FEETL},
    };
    Pose p;
    for (LimbId id : {ORIGIN, TORSO, WAIST, NECK}) p.limbs[id] = mirroredAngles(source.limbs[id]);
    for (const auto& pair : kPairs) {
        p.limbs[pair[0]] = mirroredAngles(source.limbs[pair[1]]);
        p.limbs[pair[1]] = mirroredAngles(source.limbs[pair[0]]);
    }
    return p;
}

inline float radians(float degrees) { return static_cast<float>(double(degrees) * 3.14159265358979323846 / 180.0); }

// One key frame: the pose, then how the transition to the next frame plays.
inline Frame keyFrame(const Pose& pose, std::int32_t intervalMs, std::int32_t frequency, Easing easing) {
    Frame frame;
    for (int i = 0; i < kLimbCount; ++i) {
        Limb& limb = frame.limbs[i];
        limb.angleXY = radians(pose.limbs[i].xy);
        limb.angleYZ = radians(pose.limbs[i].yz);
        limb.angleZX = radians(pose.limbs[i].zx);
        limb.length = kLengths[i];
    }
    frame.interval = intervalMs;
    frame.frequency = frequency;
    frame.easing = easing;
    return frame;
}
