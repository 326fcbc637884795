// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

// What the command line asks of the editor, read after GTK has taken its own
// options (--display, --sync, ...) out of it.
struct CommandLine {
    enum Action { kEdit, kHelp, kVersion, kUsageError };

    Action action = kEdit;
    // kEdit: the FILE to open instead of the default animation, pointing into
    // the parsed argv; null when none was given.
    const char* file = nullptr;
    // kUsageError: what is wrong, e.g. "unrecognized option '--foo'".
    std::string problem;
};

// Reads "zorvalit [OPTION...] [FILE]" the GNU way: options and FILE in any
// order, long options by any unambiguous beginning, "--" ends the options,
// "-" is a FILE. The first --help, --version or error decides. Leaves argv
// as it was.
CommandLine parseCommandLine(int argc, char* const argv[]);

// Answers a command line that asks for anything but editing: help or version
// on `out` (exit status 0, or 1 with the reason on `err` when `out` cannot be
// written), a usage error on `err` (exit status 2). Returns the exit status.
int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);
