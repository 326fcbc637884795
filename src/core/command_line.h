// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/export_request.h"

#include <cstdio>
#include <string>

// What the command line asks of the editor, read after GTK has taken its own
// options (--display, --sync, ...) out of it.
struct CommandLine {
    enum Action { kEdit, kHelp, kVersion, kUsageError, kExport };

    Action action = kEdit;
    // kEdit: the FILE to open instead of the default animation; kExport: the
    // animation to export. Points into the parsed argv; null when none was
    // given.
    const char* file = nullptr;
    // kUsageError: what is wrong, e.g. "unrecognized option '--foo'".
    std::string problem;
    // kUsageError: a refused option value, told in one line without the hint.
    bool badValue = false;
    // kExport: what --export and the options beside it ask for.
    ExportRequest exportRequest;
};

// Reads "zorvalit [OPTION...] [FILE]" or "zorvalit --export OUTPUT [OPTION...]
// INPUT" the GNU way: options and FILE in any
// order, long options by any unambiguous beginning, "--" ends the options,
// "-" is a FILE. The first --help, --version or error decides. Leaves argv
// as it was.
CommandLine parseCommandLine(int argc, char* const argv[]);

// Answers a command line that asks for anything but editing: help or version
// on `out` (exit status 0, or 1 with the reason on `err` when `out` cannot be
// written), a usage error on `err` (exit status 2), an export (see
// runExport). Returns the exit status.
int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);
