// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/easing.h"
#include "editing/editor_state.h"

#include <cstdint>

// Timing of playback. A frame's transition lasts its interval and runs
// 2 * frequency - 1 half cycles of equal length, alternately forward and
// backward. Times come from a wrapping 32-bit millisecond counter; every
// elapsed time is an unsigned difference, so a wrap is harmless.
struct PlaybackClock {
    std::uint32_t frameStartTick = 0;
    std::uint32_t halfCycleStartTick = 0;
    std::uint32_t animationStartTick = 0;   // frame 0's transition; the progress bar's start
    std::uint32_t frameElapsed = 0;
    std::uint32_t halfCycleElapsed = 0;
    std::uint32_t frameInterval = 0;        // the frame's interval taken as unsigned
    float halfCycleLength = 0.0f;           // frameInterval / (2 * frequency - 1)
    std::int64_t animationDuration = 0;     // totalDuration() when the transition started
    float blendFactor = 0.0f;
    std::int32_t reversing = 0;             // 1 while the half cycle runs backward
};

using MillisecondCounter = std::uint32_t (*)();

extern PlaybackClock playbackClock;
// Read anew at every use; start-up points it at the platform's counter and
// tests at a scripted one.
extern MillisecondCounter millisecondCounter;

// Makes `index` the current frame and restarts the clock for its transition.
void startFrame(EditorState& state, std::int32_t index);

// What one playing tick shows.
struct PlaybackStep {
    std::int32_t frame = 0;   // the frame whose transition is drawn
    float factor = 0.0f;      // blend factor towards the following frame
    float progress = 0.0f;    // since frame 0 started, in units of the whole animation
    bool transitionOver = false;
};

// Advances the clock by one tick: elapsed times, progress, half cycles and
// the eased blend factor. The frame's transition is prepared again first when
// it was edited, replaced or moved since it was prepared, so every drawing
// shows a defined pose. Leaves the move to the next frame to
// finishTransition, which the caller runs after drawing.
PlaybackStep stepPlayback(EditorState& state);

// After a finished transition: the next frame, or frame 0 after the last.
void finishTransition(EditorState& state);
