// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/number_text.h"

#include <charconv>
#include <system_error>
#include <limits>

namespace {

// Room for any double in either form: a sign, every digit of the largest
// one before the point, the point and 20 digits after it.
constexpr int kRoom = std::numeric_limits<double>::max_exponent10 + 1 + 2 + 20;

void append(std::string& text, double value, std::chars_format format, int precision) {
    char digits[kRoom];
    const std::to_chars_result written = std::to_chars(digits, digits + kRoom, value, format, precision);
    if (written.ec == std::errc()) text.append(digits, written.ptr);
}

}  // namespace

void appendFixed(std::string& text, double value, int decimals) {
    append(text, value, std::chars_format::fixed, decimals);
}

std::string generalNumber(double value, int digits) {
    std::string text;
    append(text, value, std::chars_format::general, digits);
    return text;
}
