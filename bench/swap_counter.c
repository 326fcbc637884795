/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Preloaded into the editor by scripts/bench-idle-cpu: counts the pictures
 * the process swaps in (SDL_GL_SwapBuffers) and, on SIGUSR1, writes the count
 * so far into the file named by ZORVALIT_SWAP_COUNT_FILE. Works on any build
 * of the editor, so the one of an older commit can be measured alike. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

static volatile sig_atomic_t swaps;
static const char* countFile;

void SDL_GL_SwapBuffers(void) {
    static void (*real)(void);
    if (real == NULL) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    ++swaps;
    if (real != NULL) real();
}

/* Only async-signal-safe calls: the digits are formed by hand. */
static void writeCount(int signal) {
    (void)signal;
    char digits[24];
    int at = (int)sizeof digits;
    unsigned long value = (unsigned long)swaps;
    digits[--at] = '\n';
    do {
        digits[--at] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0 && at > 0);
    const int fd = open(countFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    (void)!write(fd, digits + at, sizeof digits - (size_t)at);
    close(fd);
}

__attribute__((constructor)) static void installCounter(void) {
    countFile = getenv("ZORVALIT_SWAP_COUNT_FILE");
    if (countFile != NULL) signal(SIGUSR1, writeCount);
}
