// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/placement.h"
#include "storage/fresh_storage.h"

#include <vector>

// A figure's placements, one per frame, in storage that suits a long scene.
using PlacementList = std::vector<Placement, FrameAllocator<Placement>>;
