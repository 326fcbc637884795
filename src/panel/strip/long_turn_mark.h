// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <cstdint>

// The warning that frame `index`'s transition turns something the long way
// round (anim/long_turns.h): a small dark orange triangle with an
// exclamation mark in the top right corner of its thumbnail's figure area,
// the motion path's warning colour.
void paintLongTurnMark(cairo_t* cr, std::int32_t index);
