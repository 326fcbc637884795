// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Filling in an Outcome, for the reader, the writer and the safe
// replacement of a file alike. Each sets `status` (when given), every field
// it does not name cleared, and returns what the load or save returns.

#include "anim/outcome.h"

#include <cstdint>
#include <string>

// `code` about the file `name` (null for none); returns -1.
std::int32_t reportFailure(Outcome* status, int code, const char* name);

// The same, the system having refused with errno `error`.
std::int32_t reportSystemError(Outcome* status, int code, const char* name, int error);

// The same with the frame at fault or read whole, and the frames announced.
std::int32_t reportFrames(Outcome* status, int code, const char* name, std::int64_t frame, std::int64_t frames);

// The same with the copy that holds, or could not take, the old contents.
std::int32_t reportCopy(Outcome* status, int code, const char* name, std::string copy, int error = 0);

// Success; returns 0.
std::int32_t reportSuccess(Outcome* status);
