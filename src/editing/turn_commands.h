// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Edit > Shortest Turns on frames first to first + count - 1 of every
// figure (anim/shortest_turns.h), one undo step; nothing is recorded when
// every turn already takes the short way. *stillLong (when given) becomes
// the number of transitions the kept frames around the range leave long.
// Returns a CommandStatus (editing/command_status.h): kOutOfRange for a
// range the document does not hold.
int shortenTurnsOf(std::int32_t first, std::int32_t count, std::int32_t* stillLong = nullptr);

// The same on the strip's selected frames (editor_state.h), each run of
// neighbouring ones at a time, all in one undo step; the frames between
// runs keep their values.
int shortenSelectedTurns(std::int32_t* stillLong = nullptr);
