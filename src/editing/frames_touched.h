// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Which frames the changes since the last take replaced, for a view that
// keeps something of every frame (the strip's framing) and would rather
// not work it out again for the frames that stayed as they were. The
// document's changes and undo and redo note their span before they tell
// the views; a change that notes none may have touched every frame.
struct FramesTouched {
    bool noted = false;   // a span was noted since the last take
    bool whole = false;   // more than one: take every frame as touched
    std::int32_t first = 0;
    std::int32_t removed = 0;    // frames from `first` the document held before
    std::int32_t inserted = 0;   // frames from `first` it holds in their place now
};

void noteFramesTouched(std::int32_t first, std::int32_t removed, std::int32_t inserted);
// What was noted since the last take; nothing is noted afterwards.
FramesTouched takeFramesTouched();
