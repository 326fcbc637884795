// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// What the progress of a load answers: go on, or stop with the document as
// it was.
enum LoadAnswer : int { kLoadGoOn = 0, kLoadCancel = 1 };

// Told, on the thread that loads, how far a load has come: after each block
// of records read at once, `done` of `total` steps (every record is checked,
// then decoded), the last call with done == total. Unset, the load runs to
// its end.
struct LoadProgress {
    int (*report)(void* context, std::int64_t done, std::int64_t total) = nullptr;
    void* context = nullptr;
};
