// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/recovery_status.h"

#include <string>

// The sentence that says why the recovery files could not be kept, in the
// user's language. Empty for success.
std::string describeRecoveryStatus(const RecoveryStatus& status);
