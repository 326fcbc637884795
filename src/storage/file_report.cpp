// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/file_report.h"

#include <utility>

// Fills an Outcome in layers: the failure helpers all go through reportFailure, which resets the
// whole struct, and only then set their own fields, so that call has to stay first. A null status
// skips the filling but not the return value, which lets a caller return the call directly.
std::int32_t reportFailure(Outcome* status, int code, const char* name) {
    if (status) {
        *status = Outcome{};
        status->code = code;
        if (name != nullptr) status->name = name;
    }
    return -1;
}

std::int32_t reportSystemError(Outcome* status, int code, const char* name, int error) {
    reportFailure(status, code, name);
    if (status) status->error = error;
    return -1;
}

std::int32_t reportFrames(Outcome* status, int code, const char* name, std::int64_t frame, std::int64_t frames) {
    reportFailure(status, code, name);
    if (status) {
        status->frame = frame;
        status->frames = frames;
    }
    return -1;
}

std::int32_t reportCopy(Outcome* status, int code, const char* name, std::string copy, int error) {
    reportSystemError(status, code, name, error);
    if (status) status->copy = std::move(copy);
    return -1;
}

std::int32_t reportSuccess(Outcome* status) {
    if (status) *status = Outcome{};
    return 0;
}
