// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/pose_reset.h"

#include "pose/kinematics.h"
#include "pose/standing_pose.h"

namespace {

// Limbs go back to the standing pose by copying its angles and length and rebuilding the
// orientation from them. Positions are not recomputed here.
void takeStanding(Limb& limb, const Limb& standing) {
    limb.angleXY = standing.angleXY;
    limb.angleYZ = standing.angleYZ;
    limb.angleZX = standing.angleZX;
    limb.length = standing.length;
    limb.orientation.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
}

}  // namespace

void resetLimb(Frame& frame, std::int32_t limb, std::int32_t alterChildren) {
    const Frame standing = standingFrame();
    Limb& target = frame.limbs[limb];
    const Limb& rest = standing.limbs[limb];
    if (alterChildren != 0) {
        // Taken before the limb itself is overwritten, or the increments would be zero. A limb at
        // 0.5 with a standing angle of 0.25 gives -0.25, so a child at 1.0 turns to 0.75.
        const float dXY = static_cast<float>(double(rest.angleXY) - target.angleXY);
        const float dYZ = static_cast<float>(double(rest.angleYZ) - target.angleYZ);
        const float dZX = static_cast<float>(double(rest.angleZX) - target.angleZX);
        for (int i = 0; i < target.children.size(); ++i) {
            adjustLimb(frame, target.children[i], dXY, dYZ, dZX, 0.0f, alterChildren);
        }
    }
    // Set, not added, so the limb itself lands on the standing values exactly.
    takeStanding(target, rest);
}

void resetPose(Frame& frame) {
    const Frame standing = standingFrame();
    // Starting at TORSO leaves ORIGIN untouched.
    for (int limb = TORSO; limb < kLimbCount; ++limb) takeStanding(frame.limbs[limb], standing.limbs[limb]);
}
