// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>

// The run's HTML log: a fixed header on open, font-colour tags on request and
// the closing tags on close. Owns `file` from a successful open until close;
// destruction does nothing, so a log that is never closed keeps no closing lines.
struct HtmlLog {
    std::FILE* file = nullptr;
    // The errno of the first failure to create, write or close the file of
    // the last open; 0 while none happened.
    int error = 0;

    // Creates or truncates `path` and writes the header, starting with no
    // error. 1 when the file was opened, 0 when it cannot be created (the log
    // then stays without a file).
    // A symbolic link is not followed (ELOOP), and a file of another user's
    // is left as it is (EPERM).
    std::int32_t open(const char* path);
    // Writes a font tag in that colour; nothing without a file.
    void setColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Puts what was written so far into the file, so that a file that cannot
    // take it (a full disk, a file-size limit) shows now; 1, or 0 with `error` set.
    std::int32_t flush();
    // Writes the closing tags and closes the file. Always 1; a failure to
    // write them is kept in `error`.
    std::int32_t close();
};
