// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/standing_pose.h"

namespace {

// Every limb points along +x at zero angles and angleXY turns it about z, so
// -pi/2 points down and +pi/2 up. The figure faces +z, so its right is -x.
constexpr float kUp = 1.5707964f;
constexpr float kDown = -1.5707964f;

struct LimbPose {
    LimbId limb;
    float angleXY;
    float angleZX;
    float length;
};

constexpr LimbPose kStanding[] = {
    {TORSO, kUp, 0.0f, 1.0f},
    {WAIST, kDown, 0.0f, 0.25f},
    {NECK, kUp, 0.0f, 0.25f},
    {ARMUPR, kDown - 0.2f, 0.0f, 0.65f},
    {ARMUPL, kDown + 0.2f, 0.0f, 0.65f},
    {LEGUPR, kDown - 0.08f, 0.0f, 0.9f},
    {LEGUPL, kDown + 0.08f, 0.0f, 0.9f},
    {ARMDOWNR, kDown - 0.1f, 0.0f, 0.6f},
    {ARMDOWNL, kDown + 0.1f, 0.0f, 0.6f},
    {LEGDOWNR, kDown, 0.0f, 0.9f},
    {LEGDOWNL, kDown, 0.0f, 0.9f},
    // A turn of -pi/2 about y takes +x to +z.
    {FEETR, 0.0f, kDown, 0.3f},
    {FEETL, 0.0f, kDown, 0.3f},
};

}  // namespace

Frame standingFrame() {
    Frame frame;
    for (const LimbPose& pose : kStanding) {
        Limb& limb = frame.limbs[pose.limb];
        limb.angleXY = pose.angleXY;
        limb.angleZX = pose.angleZX;
        limb.length = pose.length;
    }
    frame.interval = 500;
    frame.frequency = 1;
    frame.easing = LINEAR;
    rebuildHierarchy(frame, kLimbParents);
    return frame;
}
