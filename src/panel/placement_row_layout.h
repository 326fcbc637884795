// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The placement row between the fixed area and the frame strip keeps this
// height whatever its font; scripts that click the panel count on it.
constexpr int kPlacementRowHeight = 48;
