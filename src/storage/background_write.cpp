// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/background_write.h"

#include "anim/animation_bytes.h"

BackgroundWrite::BackgroundWrite() : writer(saveBytes) {}

BackgroundWrite::~BackgroundWrite() {
    if (thread_.joinable()) thread_.join();
}

// Only the thread touches name_, result_ and status_ while it runs; the join
// in finish hands them back. The writer is not changed meanwhile.
void BackgroundWrite::start(const std::string& name, const unsigned char* data, std::size_t size, Step make,
                            Step ended, void* context) {
    finish(nullptr);
    name_ = name;
    thread_ = std::thread([this, data, size, make, ended, context] {
        if (make != nullptr) make(context);
        result_ = writer(name_.c_str(), data, size, &status_);
        if (ended != nullptr) ended(context);
    });
}

std::int32_t BackgroundWrite::finish(Outcome* status) {
    if (!thread_.joinable()) {
        if (status != nullptr) *status = Outcome{};
        return 0;
    }
    thread_.join();
    if (status != nullptr) *status = status_;
    return result_;
}
