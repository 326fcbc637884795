// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Filling in a FileStatus, for the reader, the writer and the safe
// replacement of a file alike. Each returns what the load or save returns.

#include "anim/file_status.h"

#include <cstdint>
#include <string>

// Sets `status` (when given) to `code` and `reason`; returns -1.
std::int32_t reportFailure(FileStatus* status, int code, std::string reason);

// The same with "<name>: <strerror(error)>" as the reason.
std::int32_t reportSystemError(FileStatus* status, int code, const char* name, int error);

// Sets `status` (when given) to success; returns 0.
std::int32_t reportSuccess(FileStatus* status);

// The file may be torn: an in-place save of it was cut short and `copy`
// holds its contents from before that save; returns -1.
std::int32_t reportSaveInterrupted(FileStatus* status, const char* name, const std::string& copy);
