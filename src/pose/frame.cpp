// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/frame.h"

#include "pose/orientation_builder.h"

#include <algorithm>

// Child lists compare by their used entries alone, as clear() leaves old ids behind the count.
bool ChildList::operator==(const ChildList& other) const {
    return count_ == other.count_ && std::equal(ids_, ids_ + count_, other.ids_);
}

void linkHierarchy(Frame& frame, const std::int32_t (&parents)[kLimbCount]) {
    frame.limbs[ORIGIN].position = Vec3{};
    // All lists are emptied before any push, since a limb may be pushed to a parent at any index.
    for (Limb& limb : frame.limbs) limb.children.clear();
    for (int i = 0; i < kLimbCount; ++i) {
        frame.limbs[i].parent = parents[i];
        frame.limbs[parents[i]].children.push_back(i);
    }
}

void rebuildHierarchy(Frame& frame, const std::int32_t (&parents)[kLimbCount]) {
    linkHierarchy(frame, parents);
    OrientationBuilder().build(frame);
}
