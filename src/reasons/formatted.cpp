// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/formatted.h"

#include <cstdarg>
#include <cstdio>

// Formats in two passes: the first only measures, the second writes. A pass uses up its argument
// list, hence the copy. An empty or failed result gives an empty string.
std::string formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        // One more for the terminating zero vsnprintf writes, cut off again below: 6 characters
        // need 7.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}
