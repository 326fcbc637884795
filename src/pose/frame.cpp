// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/frame.h"

#include "pose/orientation_builder.h"


// Derives a frame's links, and on rebuild its orientations, from a parent table and the stored
// angles.
void linkHierarchy(Frame& frame, const std::int32_t (&parents)[kLimbCount]) {
    frame.limbs[ORIGIN].position = Vec3{};
    for (Limb& limb : frame.limbs) limb.children.clear();
    for (int i = 0; i < kLimbCount; ++i) {
        frame.limbs[i].parent = parents[i];
        // The entry is used as an index unchecked, so it must lie below kLimbCount.
        frame.limbs[parents[i]].children.push_back(i);
    }
}

void rebuildHierarchy(Frame& frame, const std::int32_t (&parents)[kLimbCount]) {
    linkHierarchy(frame, parents);
    OrientationBuilder().build(frame);
}
