// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/playback_clock.h"

#include "anim/easing.h"

namespace {

// Turns readings of a millisecond counter into the blend factor for drawing the current frame's
// transition. startFrame sets up the shared playbackClock and must come before stepPlayback, which
// measures against it on each tick. Once a step reports transitionOver, finishTransition starts
// the following frame, or frame 0 after the last.
std::uint32_t zeroCounter() { return 0; }

std::uint32_t now() { return millisecondCounter(); }

}  // namespace

PlaybackClock playbackClock;
MillisecondCounter millisecondCounter = zeroCounter;

void startFrame(EditorState& state, std::int32_t index) {
    PlaybackClock& clock = playbackClock;
    Scene& sequence = *state.scene;
    clock.blendFactor = 0.0f;
    state.currentFrame = index;
    state.frameSelection.select(index);   // into the room it has: playing allocates nothing
    clock.frameStartTick = now();
    clock.halfCycleStartTick = now();
    // Later frames leave this start alone, so progress runs on across the whole animation.
    if (index == 0) clock.animationStartTick = now();
    clock.animationDuration = sequence.totalDuration();
    clock.halfCycleElapsed = 0;
    clock.reversing = 0;
    clock.frameInterval = static_cast<std::uint32_t>(sequence.interval(index));
    // An interval of 1000 at frequency 2 gives 3 half cycles of about 333.3 ms.
    clock.halfCycleLength = static_cast<float>(double(static_cast<float>(clock.frameInterval)) /
                                               double(halfCycleDivisor(sequence.frequency(index))));
    sequence.prepareBlend(index);
}

PlaybackStep stepPlayback(EditorState& state) {
    PlaybackClock& clock = playbackClock;
    Scene& sequence = *state.scene;
    PlaybackStep step;
    step.frame = state.currentFrame;

    clock.frameElapsed = now() - clock.frameStartTick;
    clock.halfCycleElapsed = now() - clock.halfCycleStartTick;
    step.progress = static_cast<float>(double(now() - clock.animationStartTick) /
                                       double(clock.animationDuration));

    if (!sequence.isPrepared(step.frame)) sequence.prepareBlend(step.frame);

    // An interval of 0 fails this test at once, so the division by halfCycleLength below is not
    // reached.
    if (clock.frameElapsed < clock.frameInterval) {
        if (double(clock.halfCycleElapsed) >= double(clock.halfCycleLength)) {
            // Restarts from the present reading, so at most one reversal happens per tick and t is
            // 0 right after it.
            clock.halfCycleStartTick = now();
            clock.halfCycleElapsed = 0;
            clock.reversing = 1 - clock.reversing;
        }
        const float t = static_cast<float>(double(clock.halfCycleElapsed) / double(clock.halfCycleLength));
        clock.blendFactor = easingFor(sequence.easing(step.frame))(0.0f, 1.0f, t);
        // A backward half cycle mirrors the eased value: 0.25 becomes 0.75.
        if (clock.reversing != 0) clock.blendFactor = 1.0f - clock.blendFactor;
        step.factor = clock.blendFactor;
    } else {
        // The end pose is shown in full, whichever direction the last tick ran.
        step.factor = 1.0f;
        step.transitionOver = true;
    }
    return step;
}

void finishTransition(EditorState& state) {
    if (state.currentFrame < state.scene->count() - 1) {
        startFrame(state, state.currentFrame + 1);
    } else {
        startFrame(state, 0);
    }
}
