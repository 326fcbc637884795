// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/frame.h"
#include "storage/fresh_storage.h"

#include <vector>

// A document's frames in order, in storage that suits a long document.
using FrameList = std::vector<Frame, FrameAllocator<Frame>>;
