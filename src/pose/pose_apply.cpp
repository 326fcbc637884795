// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/pose_apply.h"

#include "pose/rig.h"
#include "pose/symmetry.h"

namespace {

// Leaves the length alone; the orientation is derived from the angles and would be stale without
// the rebuild.
void takeAngles(Limb& limb, const Limb& from) {
    limb.angleXY = from.angleXY;
    limb.angleYZ = from.angleYZ;
    limb.angleZX = from.angleZX;
    limb.orientation.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
}

}  // namespace

bool isInSubtree(std::int32_t limb, std::int32_t ancestor) {
    // Every limb hangs from one of smaller index, so the walk ends at ORIGIN.
    while (limb != ancestor && limb != ORIGIN) limb = kLimbParents[limb];
    // True for the limb itself, and for every limb when `ancestor` is ORIGIN.
    return limb == ancestor;
}

void takePose(Frame& frame, const Frame& pose, bool mirrored) {
    for (int limb = TORSO; limb < kLimbCount; ++limb) takeAngles(frame.limbs[limb], pose.limbs[limb]);
    if (mirrored) mirrorPose(frame);
}

void takeLimbPose(Frame& frame, const Frame& pose, std::int32_t limb, bool mirrored) {
    // Mirroring a copy before choosing limbs lets one arm take the other arm's angles, while
    // `pose` and the frame's remaining limbs stay untouched.
    Frame source = pose;
    if (mirrored) mirrorPose(source);
    for (int k = TORSO; k < kLimbCount; ++k) {
        if (isInSubtree(k, limb)) takeAngles(frame.limbs[k], source.limbs[k]);
    }
}
