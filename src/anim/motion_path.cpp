// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/motion_path.h"

#include "anim/easing.h"
#include "anim/long_turns.h"

#include <algorithm>
#include <cmath>
#include <vector>

float transitionFactorAt(const Frame& frame, double fraction) {
    const double halves = double(std::max<std::int64_t>(1, 2 * std::int64_t(frame.frequency) - 1));
    const double position = std::clamp(fraction, 0.0, 1.0) * halves;
    // The interval's end is the end of the last half cycle, which runs forward.
    const double half = std::min(std::floor(position), halves - 1.0);
    const float t = static_cast<float>(position - half);
    const float eased = easingFor(frame.easing)(0.0f, 1.0f, t);
    return std::fmod(half, 2.0) != 0.0 ? 1.0f - eased : eased;
}

MotionPath motionPath(const FrameSequence& sequence, std::int32_t frame, std::int32_t limb) {
    // The transition is played on a copy, so the document's own preparation
    // and blend frame are left as playback had them.
    FrameList pair{sequence.frameAt(frame)};
    if (frame < sequence.count() - 1) pair.push_back(sequence.frameAt(frame + 1));
    FrameSequence transition;
    transition.assignAll(std::move(pair));
    transition.prepareBlend(0);
    const auto endAt = [&transition, limb](float factor) {
        transition.blend(0, factor);
        return transition.solveBlendFrame().limbs[limb].position;
    };

    MotionPath path;
    for (int i = 0; i <= kMotionPathSegments; ++i) {
        path.line[i] = endAt(static_cast<float>(double(i) / kMotionPathSegments));
    }
    const Frame& from = transition.frameAt(0);
    const Frame& to = transition.frameAt(transition.count() - 1);
    path.turnsLong = pathTurnsLong(longTurns(from, to, Placement{}, Placement{}), limb);
    for (int i = 0; i <= kMotionPathTicks; ++i) {
        const float factor = transitionFactorAt(from, double(i) / kMotionPathTicks);
        path.tickFactors[i] = factor;
        path.ticks[i] = endAt(factor);
    }
    return path;
}
