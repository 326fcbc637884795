// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <string>

// describe() for the codes of the Pose menu's poses: "a pose's name cannot
// hold '/'".
std::string describePoseCode(const Outcome& status);
