// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/load_progress.h"

#include <cstdint>
#include <thread>
#include <vector>

// The calls a load made to its progress, answering cancel at call `cancelAt`
// (never when negative).
struct ProgressLog {
    struct Call {
        std::int64_t done;
        std::int64_t total;
        std::thread::id thread;
    };
    std::vector<Call> calls;
    int cancelAt = -1;

    static int report(void* context, std::int64_t done, std::int64_t total) {
        ProgressLog& log = *static_cast<ProgressLog*>(context);
        log.calls.push_back({done, total, std::this_thread::get_id()});
        return int(log.calls.size()) - 1 == log.cancelAt ? kLoadCancel : kLoadGoOn;
    }
    LoadProgress progress() {
        LoadProgress p;
        p.report = report;
        p.context = this;
        return p;
    }
};
