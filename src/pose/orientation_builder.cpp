// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/orientation_builder.h"

#include "pose/float_bits.h"
#include "pose/half_angle.h"

// Angles whose bits differ from the previous call's are gathered, their sines and cosines computed
// in one batch and scattered back by slot. Limbs with a changed angle are then rebuilt, and the
// others take their kept components. The arrays carry over between calls, so the first call
// computes everything.
void OrientationBuilder::build(Frame& frame) {
    // The angles that differ from the previous frame's, computed in one batch.
    float changedAngles[kAngles];
    int changedAt[kAngles];
    int changed = 0;
    bool limbChanged[kLimbCount];
    for (int j = 0; j < kLimbCount; ++j) {
        const Limb& limb = frame.limbs[j];
        const float angles[3] = {limb.angleXY, limb.angleYZ, limb.angleZX};
        limbChanged[j] = !primed_;
        for (int a = 0; a < 3; ++a) {
            // Limb 2's YZ angle, for example, has slot 3 * 2 + 1 = 7.
            const int slot = 3 * j + a;
            const std::uint32_t bits = bitsOf(angles[a]);
            // Comparing bits lets a repeated NaN count as unchanged, while 0 and -0 differ.
            if (primed_ && bits == angleBits_[slot]) continue;
            angleBits_[slot] = bits;
            changedAngles[changed] = angles[a];
            changedAt[changed++] = slot;
            limbChanged[j] = true;
        }
    }
    float sines[kAngles];
    float cosines[kAngles];
    halfAngleSinCos(changedAngles, changed, sines, cosines);
    for (int c = 0; c < changed; ++c) {
        sines_[changedAt[c]] = sines[c];
        cosines_[changedAt[c]] = cosines[c];
    }
    primed_ = true;

    for (int j = 0; j < kLimbCount; ++j) {
        Quaternion& orientation = frame.limbs[j].orientation;
        Components& kept = orientations_[j];
        if (limbChanged[j]) {
            const int slot = 3 * j;
            orientation.fromHalfAngles(sines_[slot], cosines_[slot], sines_[slot + 1], cosines_[slot + 1],
                                       sines_[slot + 2], cosines_[slot + 2]);
            kept = {orientation.w, orientation.x, orientation.y, orientation.z};
        } else {
            // Constructing anew also clears any slerp cache the frame brought along.
            orientation = Quaternion(kept.w, kept.x, kept.y, kept.z);
        }
    }
}
