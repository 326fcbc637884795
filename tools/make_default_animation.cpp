// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the default animation the editor opens on its first start: a figure
// standing at ease raises its right hand, waves, lowers it, marches a few
// steps on the spot and comes back to rest. The last frame is the first pose
// again, so the loop shows no jump.
//
// Usage: make_default_animation OUTPUT.sff

#include "anim/frame_sequence.h"
#include "pose/frame.h"
#include "pose/rig.h"
#include "reasons/reason.h"

#include <cstdint>
#include <cstdio>

namespace {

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
Pose standing() {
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

// The right upper arm raised 20 degrees above the shoulder, the forearm up,
// the head tilted a little towards it. `forearmXY` sets the waving hand.
Pose waving(float forearmXY) {
    Pose p = standing();
    p[NECK] = {96, 0};
    p[ARMUPR] = {-200, 0};
    p[ARMDOWNR] = {forearmXY, 10};
    return p;
}

Pose waveOut() { return waving(-240); }  // hand out, away from the head
Pose waveIn() { return waving(-285); }   // hand in, over the head

// Marching on the spot: the right knee lifted towards the viewer, the left
// arm swinging forward and the right arm back.
Pose stepRight() {
    Pose p = standing();
    p[LEGUPR] = {-97, -60};
    p[LEGDOWNR] = {-93, 5};
    p[ARMUPL] = {-77, -30};
    p[ARMDOWNL] = {-80, -60};
    p[ARMUPR] = {-103, 25};
    p[ARMDOWNR] = {-98, 15};
    return p;
}

// The same pose seen in a mirror: left and right limbs swap, and each
// direction's x is negated (xy becomes 180 - xy on the same side of the
// horizontal, zx its negative).
LimbAngles mirroredAngles(LimbAngles a) {
    a.xy = (a.xy > 0 ? 180.0f : -180.0f) - a.xy;
    a.zx = -a.zx;
    return a;
}

Pose mirrored(const Pose& source) {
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

Pose stepLeft() { return mirrored(stepRight()); }

float radians(float degrees) { return static_cast<float>(double(degrees) * 3.14159265358979323846 / 180.0); }

// One key frame: the pose, then how the transition to the next frame plays.
Frame keyFrame(const Pose& pose, std::int32_t intervalMs, std::int32_t frequency, Easing easing) {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_default_animation OUTPUT.sff\n");
        return 2;
    }
    FrameSequence sequence;
    sequence.assignAll({
        keyFrame(standing(), 700, 1, SINUS),   // raise the hand
        keyFrame(waveOut(), 800, 3, SINUS),    // wave: in, out, in, out, in
        keyFrame(waveIn(), 300, 1, SINUS),     // and out once more
        keyFrame(waveOut(), 600, 1, SINUS),    // lower the hand the way it came
        keyFrame(standing(), 400, 1, LINEAR),  // first step
        keyFrame(stepRight(), 800, 2, LINEAR), // right, left, right, left
        keyFrame(stepLeft(), 500, 1, SINUS),   // settle
        keyFrame(standing(), 800, 1, SINUS),   // rest, then the loop starts again
    });
    Outcome status;
    if (sequence.save(argv[1], &status) != 0) {
        std::fprintf(stderr, "make_default_animation: %s\n", describe(status).c_str());
        return 1;
    }
    return 0;
}
