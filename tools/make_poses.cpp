// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the poses the Pose menu ships: one one-frame animation file per
// pose, named after it, into a directory.
//
// Usage: make_poses DIRECTORY

#include "anim/frame_sequence.h"
#include "degree_pose.h"
#include "pose/frame.h"
#include "pose/rig.h"
#include "reasons/reason.h"

#include <cstdio>
#include <string>

namespace {

// Both arms: the right one as given, the left one its mirror image.
Pose withArms(Pose p, LimbAngles upper, LimbAngles lower) {
    p[ARMUPR] = upper;
    p[ARMDOWNR] = lower;
    p[ARMUPL] = mirroredAngles(upper);
    p[ARMDOWNL] = mirroredAngles(lower);
    return p;
}

Pose tPose() {
    Pose p = withArms(standing(), {-180, 0}, {-180, 0});
    p[LEGUPR] = {-92, 0};
    p[LEGUPL] = {-88, 0};
    p[LEGDOWNR] = {-90, 0};
    p[LEGDOWNL] = {-90, 0};
    return p;
}

// Arms spread out to the sides and down a little, the elbows soft: on the
// way from standing to a star.
Pose armsOut() { return withArms(standing(), {-150, -5}, {-162, -10}); }

Pose armsUp() { return withArms(standing(), {-265, 0}, {-268, 0}); }

// Arms up and out, legs apart: the top of a jumping jack.
Pose star() {
    Pose p = withArms(standing(), {-225, 0}, {-228, 0});
    p[LEGUPR] = {-112, 0};
    p[LEGUPL] = {-68, 0};
    p[LEGDOWNR] = {-114, 0};
    p[LEGDOWNL] = {-66, 0};
    return p;
}

// On a chair: thighs forward, shins down, hands on the knees.
Pose sit() {
    Pose p = withArms(standing(), {-100, -25}, {-95, -80});
    p[LEGUPR] = {-95, -88};
    p[LEGUPL] = {-85, -88};
    p[LEGDOWNR] = {-93, 0};
    p[LEGDOWNL] = {-87, 0};
    return p;
}

// Knees bent deep and forward, the back leaning over them, the arms
// reaching forward for balance.
Pose crouch() {
    Pose p = withArms(standing(), {-100, -55}, {-95, -80});
    p[TORSO] = {90, 35};
    p[NECK] = {90, 20};
    p[LEGUPR] = {-100, -75};
    p[LEGUPL] = {-80, -75};
    p[LEGDOWNR] = {-95, 40};
    p[LEGDOWNL] = {-85, 40};
    p[FEETR] = {-90, -80};
    p[FEETL] = {-90, -80};
    return p;
}

// The right heel strikes the ground in front, the left leg pushes off
// behind; the arms swing against the legs.
Pose walkContact() {
    Pose p = standing();
    p[LEGUPR] = {-95, -28};
    p[LEGDOWNR] = {-93, -22};
    p[FEETR] = {-90, -105};
    p[LEGUPL] = {-85, 22};
    p[LEGDOWNL] = {-87, 32};
    p[FEETL] = {-90, -55};
    p[ARMUPL] = {-77, -28};
    p[ARMDOWNL] = {-82, -45};
    p[ARMUPR] = {-103, 25};
    p[ARMDOWNR] = {-98, 15};
    return p;
}

// The right leg carries the body straight under it while the left one
// swings past, knee bent; the arms pass the body.
Pose walkPassing() {
    Pose p = standing();
    p[LEGUPR] = {-95, 0};
    p[LEGDOWNR] = {-93, 0};
    p[LEGUPL] = {-85, -25};
    p[LEGDOWNL] = {-87, 30};
    p[FEETL] = {-90, -45};
    p[ARMUPL] = {-77, -5};
    p[ARMDOWNL] = {-82, -25};
    p[ARMUPR] = {-103, 5};
    p[ARMDOWNR] = {-98, -10};
    return p;
}

// The right foot lands far in front, the left leg pushed off with the shin
// kicked up behind; the body leans into the run, the elbows bent.
Pose runContact() {
    Pose p = standing();
    p[TORSO] = {90, 12};
    p[NECK] = {90, 5};
    p[LEGUPR] = {-95, -40};
    p[LEGDOWNR] = {-93, -20};
    p[FEETR] = {-90, -100};
    p[LEGUPL] = {-85, 35};
    p[LEGDOWNL] = {-87, 80};
    p[FEETL] = {-90, -10};
    p[ARMUPL] = {-80, -40};
    p[ARMDOWNL] = {-85, -120};
    p[ARMUPR] = {-100, 40};
    p[ARMDOWNR] = {-95, -45};
    return p;
}

// Over the right foot, its knee a little bent, the left knee driven up in
// front, the shin hanging back under it.
Pose runPassing() {
    Pose p = standing();
    p[TORSO] = {90, 10};
    p[NECK] = {90, 5};
    p[LEGUPR] = {-95, -12};
    p[LEGDOWNR] = {-93, 15};
    p[LEGUPL] = {-85, -70};
    p[LEGDOWNL] = {-87, 25};
    p[FEETL] = {-90, -60};
    p[ARMUPL] = {-80, 10};
    p[ARMDOWNL] = {-85, -80};
    p[ARMUPR] = {-100, -10};
    p[ARMDOWNR] = {-95, -90};
    return p;
}

// The right fist straight out in front at shoulder height, the left one up
// by the chin, the left foot forward.
Pose punch() {
    Pose p = standing();
    p[ARMUPR] = {-95, -90};
    p[ARMDOWNR] = {-95, -90};
    p[ARMUPL] = {-75, -30};
    p[ARMDOWNL] = {-100, -160};
    p[LEGUPL] = {-80, -20};
    p[LEGDOWNL] = {-86, -10};
    p[LEGUPR] = {-100, 15};
    p[LEGDOWNR] = {-95, 15};
    return p;
}

// A front kick with the right leg up to the hip, the body leaning back a
// little over the left leg, the arms out for balance.
Pose kick() {
    Pose p = withArms(standing(), {-140, -20}, {-150, -25});
    p[TORSO] = {90, -10};
    p[LEGUPR] = {-95, -95};
    p[LEGDOWNR] = {-93, -85};
    p[FEETR] = {-90, -140};
    p[LEGUPL] = {-88, 5};
    p[LEGDOWNL] = {-88, 5};
    return p;
}

struct NamedPose {
    const char* name;
    Pose (*make)();
};

const NamedPose kPoses[] = {
    {"Stand", standing},
    {"T-Pose", tPose},
    {"Arms Out", armsOut},
    {"Arms Up", armsUp},
    {"Star", star},
    {"Sit", sit},
    {"Crouch", crouch},
    {"Walk Contact", walkContact},
    {"Walk Passing", walkPassing},
    {"Run Contact", runContact},
    {"Run Passing", runPassing},
    {"Punch", punch},
    {"Kick", kick},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_poses DIRECTORY\n");
        return 2;
    }
    for (const NamedPose& pose : kPoses) {
        FrameSequence sequence;
        sequence.append(keyFrame(pose.make(), 500, 1, LINEAR));
        const std::string file = std::string(argv[1]) + "/" + pose.name + ".sff";
        Outcome status;
        if (sequence.save(file.c_str(), &status) != 0) {
            std::fprintf(stderr, "make_poses: %s\n", describe(status).c_str());
            return 1;
        }
    }
    return 0;
}
