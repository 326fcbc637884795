// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <string>

// describe() for the codes of the recovery files.
std::string describeRecoveryCode(const Outcome& status);
