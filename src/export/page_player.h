// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The page's player script (src/export/page/player.js), built into the
// program so that an exported page needs no file beside it.
extern const char kPagePlayer[];
extern const std::size_t kPagePlayerSize;   // bytes, without the closing zero
