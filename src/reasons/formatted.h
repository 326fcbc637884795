// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The message domain of every text a person reads.
inline constexpr char kMessageDomain[] = "quorvantel";

// printf into a string, in the user's locale; positional arguments ("%2$s")
// let a translation put them in its own order.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
