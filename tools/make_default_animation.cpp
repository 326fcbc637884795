// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the default animation the editor opens on its first start: a figure
// standing at ease raises its right hand, waves, lowers it, marches a few
// steps on the spot and comes back to rest. The last frame is the first pose
// again, so the loop shows no jump.
//
// Usage: make_default_animation OUTPUT.sff

#include "anim/frame_sequence.h"
#include "degree_pose.h"
#include "pose/frame.h"
#include "pose/rig.h"
#include "reasons/reason.h"

#include <cstdint>
#include <cstdio>

namespace {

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

Pose stepLeft() { return mirrored(stepRight()); }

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
