// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Measures the width of `text` as shown, in pixels.
using MeasureText = int (*)(const std::string& text, void* context);

// `text` as a line `width` wide shows it. A message starts with a name and
// goes on after the first ": " with what happened; where the whole does not
// fit, the name gives up characters from its middle for a "…" until it does,
// so that the end of the name and the reason stay readable. A text without
// ": ", or one whose reason alone is too wide, keeps its name shortened to
// nothing but the "…".
std::string fitMessage(const std::string& text, int width, MeasureText measure, void* context);
