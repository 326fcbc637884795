// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How the onion skin's frames fade. With `frames` onion frames on a side
// (View > Onion Frames, 1 to 5), the one `step` frames away from the current
// frame (1 the nearest, `frames` the farthest) is drawn at
//
//     nearest * (frames + 1 - step) / frames,
//
// where nearest = 1 - 1 / (2 * onionOpacity), clamped to [0, 1], is the
// strength of the lone onion frame of ONION OPACITY. So the nearest frame is
// always as strong as with one onion frame, and the strength falls in equal
// parts down to a `frames`-th of it: 3 frames at opacity 1 are drawn at 1/2,
// 1/3 and 1/6.

constexpr std::int32_t kFewestOnionFrames = 1;
constexpr std::int32_t kMostOnionFrames = 5;

// `frames` brought into [kFewestOnionFrames, kMostOnionFrames].
std::int32_t clampOnionFrames(std::int32_t frames);

// The alpha of the onion frame `step` of `frames` (clamped), in [0, 1]; NaN
// opacity gives 0. A step outside 1 to `frames` gives 0.
float onionAlpha(float onionOpacity, std::int32_t step, std::int32_t frames);

// How many frames after the current one View > Next Frame shows with
// `frames` onion frames in an animation of `count` frames: they wrap to
// frame 0 after the last, as playback loops, but never come round to the
// current frame again, except that one frame is always shown (the current
// frame itself in an animation of one frame). 0 for no frames.
std::int32_t onionFramesAfter(std::int32_t frames, std::int32_t count);
