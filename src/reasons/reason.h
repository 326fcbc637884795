// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <string>

// The sentence that says why a file could not be read or written, an export
// made or the recovery files kept, in the user's language: "walk.sff: file
// ends after 2 of 5 frames". Empty for success.
std::string describe(const Outcome& status);

// "3 days 4 h 5 min 6.7 s" for a length in milliseconds, leaving out the
// leading units that are zero, in the user's language and locale.
std::string describeLength(double milliseconds);
