// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

// Writes bytes to a file (saveBytes, or `writer`) on a thread of its own, so that the
// caller's loop goes on meanwhile, drawing included. One write at a time.
struct BackgroundWrite {
    using Step = void (*)(void* context);
    // What puts the bytes into the file, with saveBytes's contract.
    using Writer = std::int32_t (*)(const char* name, const unsigned char* data, std::size_t size,
                                    Outcome* status);

    BackgroundWrite();
    BackgroundWrite(const BackgroundWrite&) = delete;
    BackgroundWrite& operator=(const BackgroundWrite&) = delete;
    // Waits for a write still running.
    ~BackgroundWrite();

    // Starts a thread that calls `make` (when given) to fill the `size`
    // bytes at `data`, writes them to `name`, then calls `ended` (when
    // given); both get `context`. The caller keeps the bytes alive, and once
    // made unchanged, until finish; after `ended` it collects the result with
    // finish on its own thread.
    void start(const std::string& name, const unsigned char* data, std::size_t size, Step make, Step ended,
               void* context);
    bool running() const { return thread_.joinable(); }
    // Waits for the write to end and gives its result: 0, or -1 with the
    // reason in *status. 0 when no write was started.
    std::int32_t finish(Outcome* status);

    // saveBytes, unless the owner writes its files its own way.
    Writer writer;

private:
    std::thread thread_;
    std::string name_;
    std::int32_t result_ = 0;
    Outcome status_;
};
