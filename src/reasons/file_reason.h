// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/file_status.h"

#include <string>

// The sentence that says why the animation file could not be read or
// written, in the user's language: "walk.sff: file ends after 2 of 5
// frames". Empty for success.
std::string describeFileStatus(const FileStatus& status);
