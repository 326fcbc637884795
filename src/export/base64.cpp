// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/base64.h"

#include <algorithm>
#include <cstdint>
#include <string>

// Encodes the bytes three at a time into four characters, reusing one text buffer that is written
// out after each slice. Empty input writes nothing.
void writeBase64(OutputFile& out, const std::vector<unsigned char>& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // A multiple of 3, so only the last slice can end in padding; a full slice of 49152 bytes
    // becomes 65536 characters.
    constexpr std::size_t kSlice = 3 * 16384;
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += kSlice) {
        const std::size_t end = std::min(bytes.size(), start + kSlice);
        text.clear();
        for (std::size_t at = start; at < end; at += 3) {
            const std::size_t left = std::min<std::size_t>(3, end - at);
            // Absent bytes stay zero bits: the single byte 0x4D gives TQ==.
            std::uint32_t group = std::uint32_t(bytes[at]) << 16;
            if (left > 1) group |= std::uint32_t(bytes[at + 1]) << 8;
            if (left > 2) group |= bytes[at + 2];
            text += kAlphabet[(group >> 18) & 63];
            text += kAlphabet[(group >> 12) & 63];
            text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
            text += left > 2 ? kAlphabet[group & 63] : '=';
        }
        out.write(text.data(), text.size());
    }
}
