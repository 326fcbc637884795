// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/stored_frame.h"

#include "pose/float_bits.h"
#include <cstring>

// Copies a frame's stored fields out as bit patterns, compares them, and builds a full frame from
// them again. sameAs goes through storedFieldsOf, so a NaN equals itself and 0 differs from -0.
// Members are compared singly because the whole struct would include the padding after the
// one-byte easing.
bool StoredFrame::sameAs(const Frame& frame) const {
    const StoredFrame other = storedFieldsOf(frame);
    return std::memcmp(limbBits, other.limbBits, sizeof limbBits) == 0 && interval == other.interval &&
           frequency == other.frequency && easing == other.easing;
}

StoredFrame storedFieldsOf(const Frame& frame) {
    StoredFrame stored;
    for (int k = 0; k < kLimbCount; ++k) {
        const Limb& limb = frame.limbs[k];
        stored.limbBits[k][0] = bitsOf(limb.angleXY);
        stored.limbBits[k][1] = bitsOf(limb.angleYZ);
        stored.limbBits[k][2] = bitsOf(limb.angleZX);
        stored.limbBits[k][3] = bitsOf(limb.length);
    }
    stored.interval = frame.interval;
    stored.frequency = frame.frequency;
    stored.easing = frame.easing;
    return stored;
}

Frame frameFrom(const StoredFrame& stored) {
    Frame frame;
    for (int k = 0; k < kLimbCount; ++k) {
        Limb& limb = frame.limbs[k];
        limb.angleXY = floatOf(stored.limbBits[k][0]);
        limb.angleYZ = floatOf(stored.limbBits[k][1]);
        limb.angleZX = floatOf(stored.limbBits[k][2]);
        limb.length = floatOf(stored.limbBits[k][3]);
    }
    frame.interval = stored.interval;
    frame.frequency = stored.frequency;
    frame.easing = stored.easing;
    // Must follow the loop, because the orientations are computed from the angles just put back.
    rebuildHierarchy(frame, kLimbParents);
    return frame;
}
