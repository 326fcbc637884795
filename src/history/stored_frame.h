// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"

#include <cstdint>

// What an undo step keeps of a frame: the fields the animation file stores,
// floats as their bit patterns so that a NaN or -0 comes back as it was. The
// hierarchy and the orientations are derived and rebuilt on the way back.
struct StoredFrame {
    std::uint32_t limbBits[kLimbCount][4] = {};   // angle XY, YZ, ZX, length
    std::int32_t interval = 0;
    std::int32_t frequency = 0;
    std::uint8_t easing = 0;

    bool sameAs(const Frame& frame) const;
};

StoredFrame storedFieldsOf(const Frame& frame);
// A frame holding `stored`, with the rig's parents and children and its
// orientations built from its angles, as a loaded frame has them.
Frame frameFrom(const StoredFrame& stored);
