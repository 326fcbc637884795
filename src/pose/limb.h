// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/quaternion.h"
#include "pose/rig.h"
#include "pose/vec3.h"

#include <cstdint>

// The LimbIds of the limbs hanging from one limb, held as one bit per limb:
// a frame needs no heap storage, copying a limb never shares a list, and the
// list takes two bytes of a limb. The ids are listed in increasing order,
// the order rebuildHierarchy appends them in, each once: appending an id
// the list holds changes nothing.
class ChildList {
public:
    static_assert(kLimbCount <= 16, "a limb's children fit in 16 bits");

    int size() const { return __builtin_popcount(bits_); }
    bool empty() const { return bits_ == 0; }
    // The i-th id in increasing order, for i below size().
    std::int32_t operator[](int i) const {
        unsigned rest = bits_;
        for (; i > 0; --i) rest &= rest - 1;
        return __builtin_ctz(rest);
    }
    void push_back(std::int32_t id) {
        if (id >= 0 && id < kLimbCount) bits_ = static_cast<std::uint16_t>(bits_ | 1u << id);
    }
    void clear() { bits_ = 0; }

    bool operator==(const ChildList& other) const { return bits_ == other.bits_; }
    bool operator!=(const ChildList& other) const { return !(*this == other); }

private:
    std::uint16_t bits_ = 0;
};

// One limb of a pose. Stored in the animation file: the three angles and the
// length. Derived: parent and children (from the rig), orientation (from the
// angles), position (forward kinematics), targetLength and the orientation's
// slerp cache (playback preparation). Every field starts at zero.
struct Limb {
    std::int32_t parent = 0;
    ChildList children;
    Vec3 position;          // end point, model units
    float angleXY = 0.0f;   // radians, turn about z
    float angleYZ = 0.0f;   // radians, turn about x
    float angleZX = 0.0f;   // radians, turn about y
    float length = 0.0f;    // model units, from the parent's end point
    float targetLength = 0.0f;
    Quaternion orientation;
};
