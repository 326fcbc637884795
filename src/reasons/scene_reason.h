// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <string>

// describe() for the codes of a scene's figures: "a scene holds at most 64
// figures".
std::string describeSceneCode(const Outcome& status);
