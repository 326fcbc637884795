// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/file_report.h"

#include <cstring>

// Turns the outcome of a load or save into its return value and, if the caller gave a status, a
// code and reason. The other failure reports build their text and end here, so they accept a null
// status too.
std::int32_t reportFailure(FileStatus* status, int code, std::string reason) {
    if (status) {
        status->code = code;
        status->reason = std::move(reason);
    }
    return -1;
}

std::int32_t reportSystemError(FileStatus* status, int code, const char* name, int error) {
    return reportFailure(status, code, std::string(name) + ": " + std::strerror(error));
}

std::int32_t reportSaveInterrupted(FileStatus* status, const char* name, const std::string& copy) {
    return reportFailure(status, kFileSaveInterrupted,
                         std::string(name) + ": a save into it was cut short, so it may be torn; its old contents are in " +
                             copy);
}

std::int32_t reportSuccess(FileStatus* status) {
    if (status) {
        status->code = kFileOk;
        // A status reused after a failure would otherwise keep the old reason.
        status->reason.clear();
    }
    return 0;
}
