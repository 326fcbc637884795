// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/frame_sequence.h"

// A transition plays in two steps. Preparation stores each limb's target length and slerp data in
// the starting frame, and blendInto then reads that frame alone, so preparation must come first
// and be repeated once either pose changes.
void FrameSequence::prepareBlend(std::int32_t a) {
    Frame& from = frames[a];
    // The last frame holds its own pose: there is no transition back to frame 0.
    const Frame& to = a < count() - 1 ? frames[a + 1] : from;
    for (int k = TORSO; k < kLimbCount; ++k) {
        Limb& limb = from.limbs[k];
        const Quaternion target = to.limbs[k].orientation;
        limb.orientation.prepareSlerp(target);
        limb.targetLength = to.limbs[k].length;
    }
    preparedFrame_ = a;
}

void FrameSequence::blendInto(Frame& out, std::int32_t i, float t) const {
    const Frame& from = frames[i];
    const float oneMinusT = static_cast<float>(1.0 - double(t));
    for (int k = TORSO; k < kLimbCount; ++k) {
        const Limb& limb = from.limbs[k];
        Limb& to = out.limbs[k];
        to.length = static_cast<float>(double(oneMinusT) * limb.length + double(t) * limb.targetLength);
        if (limb.orientation.isSlerpActive()) {
            limb.orientation.slerp(to.orientation, t);
        } else {
            // With no active slerp the starting orientation is copied whatever t is, though the
            // length still moves.
            to.orientation = limb.orientation;
        }
    }
}
