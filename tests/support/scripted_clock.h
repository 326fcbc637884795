// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A millisecond counter the test moves by hand, for the playback clock to
// read instead of the real one.

#include "editing/playback_clock.h"

#include <cstdint>

inline std::uint32_t scriptedNow = 0;
inline std::uint32_t scriptedCounter() { return scriptedNow; }

// Puts the scripted counter, at 0, in place of the playback clock's counter
// for as long as it lives, then puts back what was there.
class ScriptedClock {
public:
    ScriptedClock() {
        scriptedNow = 0;
        millisecondCounter = scriptedCounter;
    }
    ~ScriptedClock() { millisecondCounter = saved_; }
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

private:
    MillisecondCounter saved_ = millisecondCounter;
};
