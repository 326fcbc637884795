// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An expected value worked out in double and rounded once to float32, as
// the model stores it.
inline float f32(double v) { return static_cast<float>(v); }
