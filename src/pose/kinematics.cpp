// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/kinematics.h"

namespace {

// Each joint is offset from its parent's end point; the order follows the rig
// so that every parent is final before its children are added to it.
constexpr struct {
    LimbId limb;
    LimbId parent;
} kChainOrder[] = {
    {ARMUPR, TORSO},      {ARMUPL, TORSO},      {NECK, TORSO},        {ARMDOWNR, ARMUPR},
    {ARMDOWNL, ARMUPL},   {LEGUPR, WAIST},      {LEGUPL, WAIST},      {LEGDOWNR, LEGUPR},
    {LEGDOWNL, LEGUPL},   {FEETR, LEGDOWNR},    {FEETL, LEGDOWNL},
};

void adjustSubtree(Frame& frame, std::int32_t limbId, float dXY, float dYZ, float dZX,
                   float dLength, std::int32_t alterChildren) {
    Limb& limb = frame.limbs[limbId];
    limb.angleYZ = static_cast<float>(double(limb.angleYZ) + dYZ);
    limb.angleXY = static_cast<float>(double(limb.angleXY) + dXY);
    limb.angleZX = static_cast<float>(double(limb.angleZX) + dZX);
    limb.length = static_cast<float>(double(limb.length) + dLength);
    limb.orientation.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
    if (alterChildren == 0) return;
    for (int i = 0; i < limb.children.size(); ++i) {
        const std::int32_t child = limb.children[i];
        // Children have larger indices than their parent; anything else
        // (ORIGIN listing itself) would walk forever.
        if (child <= limbId || child >= kLimbCount) continue;
        adjustSubtree(frame, child, dXY, dYZ, dZX, 0.0f, alterChildren);
    }
}

}  // namespace

void solvePose(Frame& frame) {
    for (int i = TORSO; i < kLimbCount; ++i) {
        Limb& limb = frame.limbs[i];
        Quaternion v = (limb.orientation * kUnitX) * limb.orientation.conjugate();
        v.normalize();
        limb.position = Vec3{v.x, v.y, v.z} * limb.length;
    }
    for (const auto& link : kChainOrder) frame.limbs[link.limb].position += frame.limbs[link.parent].position;
}

void adjustLimb(Frame& frame, std::int32_t limb, float dXY, float dYZ, float dZX, float dLength,
                std::int32_t alterChildren) {
    adjustSubtree(frame, limb, dXY, dYZ, dZX, dLength, alterChildren);
}
