// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/placement.h"
#include "pose/frame.h"

// A solved pose's joints moved to where `placement` puts them in the scene,
// so that the drawing and picking of a single figure serve a placed one. A
// zero placement keeps every bit.
void placePose(Frame& solved, const Placement& placement);
