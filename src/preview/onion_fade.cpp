// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/onion_fade.h"

#include <algorithm>

std::int32_t clampOnionFrames(std::int32_t frames) {
    return std::clamp(frames, kFewestOnionFrames, kMostOnionFrames);
}

float onionAlpha(float onionOpacity, std::int32_t step, std::int32_t frames) {
    const std::int32_t shown = clampOnionFrames(frames);
    if (step < 1 || step > shown) return 0.0f;
    // Worked out in this order and precision so that the nearest frame gets
    // the very alpha the single onion frame always had.
    const float fadeStep = static_cast<float>(1.0 / double(static_cast<float>(2.0 * onionOpacity)));
    const float nearest = static_cast<float>(1.0 - double(fadeStep));
    if (!(nearest >= 0.0f)) return 0.0f;
    // (frames + 1 - step) / frames first: for the nearest it is exactly 1.
    return std::min(nearest, 1.0f) * (float(shown + 1 - step) / float(shown));
}

std::int32_t onionFramesAfter(std::int32_t frames, std::int32_t count) {
    if (count <= 0) return 0;
    return std::max<std::int32_t>(1, std::min(clampOnionFrames(frames), count - 1));
}
