// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/scene.h"

#include <cstdint>

// Frames first to first + count - 1 of every figure rewritten by whole turns
// so that playback turns each limb and each facing the short way (at most a
// half turn, anim/long_turns.h) into, through and out of them. A limb that
// turns the long way gets one of its angles moved by a full turn towards
// zero (+-3600 tenths), which negates its quaternion: the pose stays, the
// move to and from its neighbours changes. The angle is the one that ends
// nearest zero; float rounding is all that moves the solved joints. A
// facing moves by as many full turns as it takes.
//
// Frames outside the range keep their values; where both neighbours of the
// range are kept, one transition of a limb may have to stay long (turning a
// limb the other way negates both its transitions). Returns the number of
// transitions of a limb or a facing that still turn the long way, 0 when
// every one is short.
std::int32_t shortenTurns(Scene& scene, std::int32_t first, std::int32_t count);
