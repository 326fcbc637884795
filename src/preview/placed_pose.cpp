// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/placed_pose.h"

// Moves a solved pose's joints by way of a scratch array, writing back positions alone.
void placePose(Frame& solved, const Placement& placement) {
    if (isZeroPlacement(placement)) return;
    // Separate storage, so no result overwrites a joint placeJoints may still read.
    Vec3 placed[kLimbCount];
    placeJoints(solved, placement, placed);
    for (int k = 0; k < kLimbCount; ++k) solved.limbs[k].position = placed[k];
}
