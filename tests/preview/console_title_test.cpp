// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/console_title.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Calls setConsoleTitle with standard output pointing at `fd` and gives back
// standard output afterwards.
void setTitleWithStdoutOn(int fd, const char* text) {
    // Text still buffered from the test run must leave first, or it would land in `fd` and be
    // taken for the title.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fd, STDOUT_FILENO);
    setConsoleTitle(text);
    // Flushed while `fd` is still standard output; bytes held back until after the next dup2 would
    // miss it.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
}

std::string readAvailable(int fd) {
    // Without O_NONBLOCK the last read on a terminal whose other side is still open would wait
    // forever; now it returns -1 and ends the loop.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    return text;
}

TEST(ConsoleTitle, TerminalGetsTheTitleEscape) {
    // In the second case BEL, ESC, newline and DEL are dropped and the printable rest stays,
    // giving "ab]0;cde".
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"Zorvalit ver 0.2.2(PRO-FINAL BETA) by Quenmar",
         "\033]0;Zorvalit ver 0.2.2(PRO-FINAL BETA) by Quenmar\007"},
        // Control characters would end the escape early or start another.
        {"a\007b\033]0;c\nd\x7f" "e", "\033]0;ab]0;cde\007"},
        {"", "\033]0;\007"},
    };
    for (const auto& c : cases) {
        int master = -1;
        int slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        termios raw;
        tcgetattr(slave, &raw);
        // Raw mode turns off output processing, so the master receives the bytes exactly as
        // written.
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        setTitleWithStdoutOn(slave, c.text);
        EXPECT_EQ(readAvailable(master), c.written);
        close(slave);
        close(master);
    }
}

TEST(ConsoleTitle, NoTerminalNoOutput) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    setTitleWithStdoutOn(pipeEnds[1], "Zorvalit");
    close(pipeEnds[1]);
    EXPECT_EQ(readAvailable(pipeEnds[0]), "");
    close(pipeEnds[0]);
}

}  // namespace
