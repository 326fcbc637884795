// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/html_log.h"

#include <cerrno>

namespace {

// Two upper-case hexadecimal digits, high half first.
struct HexPair {
    char text[3];
};

// Splits the byte into its halves: 165 is 0xA5, so index 10 gives A and index 5 gives 5. Wrapping
// the array in a struct returns it by value, so several results can be in use at once.
HexPair hexPair(std::uint8_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return {{kDigits[value >> 4], kDigits[value & 0x0F], '\0'}};
}

}  // namespace

std::int32_t HtmlLog::open(const char* path) {
    // Opening again must not leak the handle of the earlier file.
    if (file != nullptr) std::fclose(file);
    file = std::fopen(path, "w");
    if (file == nullptr) {
        if (error == 0) error = errno;
        return 0;
    }
    std::fputs("<HTML>\n", file);
    std::fputs("<HEAD>\n", file);
    std::fputs("<TITLE>", file);
    std::fputs("LOG FILE", file);
    std::fputs("</TITLE>\n", file);
    std::fputs("</HEAD>\n", file);
    std::fputs("<BODY bgcolor=#H000000>\n", file);
    return 1;
}

void HtmlLog::setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    if (file == nullptr) return;
    std::fputs("<FONT color=#H", file);
    // The three temporaries live until the fprintf call is over, so their text pointers stay
    // valid. The values 255, 128, 0 come out as FF8000.
    std::fprintf(file, "%s%s%s>", hexPair(red).text, hexPair(green).text, hexPair(blue).text);
}

std::int32_t HtmlLog::flush() {
    if (file == nullptr || std::fflush(file) == 0) return 1;
    if (error == 0) error = errno;
    return 0;
}

std::int32_t HtmlLog::close() {
    if (file == nullptr) return 1;
    std::fputs("</BODY>\n", file);
    std::fputs("</HTML>\n", file);
    const bool written = std::fflush(file) == 0;
    // Saved at once because fclose may overwrite errno; when both calls fail, the flush error is
    // the one kept.
    const int flushError = errno;
    if (std::fclose(file) != 0 && written && error == 0) error = errno;
    if (!written && error == 0) error = flushError;
    // Makes a second close return early instead of closing the handle twice.
    file = nullptr;
    return 1;
}
