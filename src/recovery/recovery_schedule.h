// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A write of the recovery document starts this long after the oldest change
// not yet in it: a run of changes (a drag, typed digits) costs one write, and
// the write has the rest of the 2 s it may take to be on disk.
constexpr std::uint32_t kRecoveryDelayMs = 1000;

// When the recovery document is written, from a wrapping millisecond
// counter. One write at a time; changes made during a write wait for the
// next one.
struct RecoverySchedule {
    bool pending = false;           // changes the recovery document lacks
    std::uint32_t oldestChange = 0; // when the first of them was made
    bool writing = false;

    // A change at `now`; the first since the last write starts the wait.
    void changed(std::uint32_t now);
    // The document has no unsaved changes (saved, loaded, undone to the
    // saved state): nothing is waiting.
    void settled() { pending = false; }
    bool due(std::uint32_t now) const;
    // Milliseconds from `now` until a pending write is due; 0 when it is.
    std::uint32_t waitFrom(std::uint32_t now) const;
    // A write of the document as it is now has begun: it holds every change.
    void writeStarted();
    void writeEnded() { writing = false; }
};
