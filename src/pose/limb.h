// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/quaternion.h"
#include "pose/rig.h"
#include "pose/vec3.h"

#include <cstdint>

// The LimbIds of the limbs hanging from one limb. Stored inline, so a frame
// needs no heap storage and copying a limb never shares a list.
class ChildList {
public:
    static constexpr int kCapacity = kLimbCount;

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::int32_t operator[](int i) const { return ids_[i]; }
    // A rig has 14 limbs, each listed once, so the list cannot overflow.
    void push_back(std::int32_t id) {
        if (count_ < kCapacity) ids_[count_++] = static_cast<std::int8_t>(id);
    }
    void clear() { count_ = 0; }

    bool operator==(const ChildList& other) const;
    bool operator!=(const ChildList& other) const { return !(*this == other); }

private:
    std::uint8_t count_ = 0;
    std::int8_t ids_[kCapacity] = {};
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
