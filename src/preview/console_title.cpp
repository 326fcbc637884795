// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/console_title.h"

#include <cstdio>
#include <string>
#include <unistd.h>

void setConsoleTitle(const char* text) {
    if (!isatty(STDOUT_FILENO)) return;
    // A control character inside the text (BEL, ESC) would end the title
    // escape early and let the rest act on the terminal.
    std::string title;
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte >= 0x20 && byte != 0x7F) title += *c;
    }
    std::fputs("\033]0;", stdout);
    std::fputs(title.c_str(), stdout);
    std::fputs("\007", stdout);
    std::fflush(stdout);
}
