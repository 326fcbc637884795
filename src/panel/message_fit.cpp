// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/message_fit.h"

#include <glib.h>

namespace {

// The name of `characters` characters kept to its first `kept` / 2 rounded
// up and its last `kept` / 2, joined by an ellipsis.
std::string shortened(const std::string& name, long characters, long kept, const std::string& rest) {
    const char* start = name.c_str();
    const char* headEnd = g_utf8_offset_to_pointer(start, (kept + 1) / 2);
    const char* tailStart = g_utf8_offset_to_pointer(start, characters - kept / 2);
    return std::string(start, headEnd) + "\u2026" + std::string(tailStart) + rest;
}

}  // namespace

std::string fitMessage(const std::string& text, int width, MeasureText measure, void* context) {
    const std::size_t split = text.find(": ");
    if (split == std::string::npos || !g_utf8_validate(text.c_str(), -1, nullptr)) return text;
    if (measure(text, context) <= width) return text;
    const std::string name = text.substr(0, split);
    const std::string rest = text.substr(split);
    const long characters = g_utf8_strlen(name.c_str(), -1);
    // The most characters of the name that fit, found by halving: the fewer
    // kept, the narrower the line.
    long low = 0;
    long high = characters - 1;
    while (low < high) {
        const long middle = (low + high + 1) / 2;
        if (measure(shortened(name, characters, middle, rest), context) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return shortened(name, characters, low, rest);
}
