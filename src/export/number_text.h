// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Numbers as the motion files spell them: the C conventions (a decimal
// point, no grouping) whatever the locale, which printf would follow.

// Adds `value` as printf's "%.*f" writes it in the C locale, with
// `decimals` from 0 to 20.
void appendFixed(std::string& text, double value, int decimals);

// `value` as printf's "%.*g" writes it in the C locale, with `digits` from
// 1 to 20.
std::string generalNumber(double value, int digits);
