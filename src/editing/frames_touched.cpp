// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/frames_touched.h"

namespace {

FramesTouched pending;

}  // namespace

void noteFramesTouched(std::int32_t first, std::int32_t removed, std::int32_t inserted) {
    // Spans of changes made one after another count the frames differently;
    // their union is rare (a batch of changes) and not worth the care.
    if (pending.noted) {
        pending.whole = true;
        return;
    }
    pending.noted = true;
    pending.first = first;
    pending.removed = removed;
    pending.inserted = inserted;
}

FramesTouched takeFramesTouched() {
    const FramesTouched taken = pending;
    pending = FramesTouched{};
    return taken;
}
