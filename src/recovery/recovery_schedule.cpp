// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_schedule.h"

// Tracks unsaved changes and a running write, timing the delay from the oldest change.
void RecoverySchedule::changed(std::uint32_t now) {
    if (pending) return;
    pending = true;
    oldestChange = now;
}

bool RecoverySchedule::due(std::uint32_t now) const {
    return pending && !writing && now - oldestChange >= kRecoveryDelayMs;
}

std::uint32_t RecoverySchedule::waitFrom(std::uint32_t now) const {
    // Unsigned subtraction survives the counter's wrap: from 4294967000 to 200 is 496 ms, leaving
    // 504.
    const std::uint32_t waited = now - oldestChange;
    return waited >= kRecoveryDelayMs ? 0 : kRecoveryDelayMs - waited;
}

void RecoverySchedule::writeStarted() {
    pending = false;
    writing = true;
}
