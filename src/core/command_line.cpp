// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// --version has no short form; a value beyond any character keeps it apart.
constexpr int kVersionOption = 256;

const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0},
};

const char kUsage[] =
    "Usage: zorvalit [OPTION...] [FILE]\n"
    "Edit a stick-figure animation: FILE, or else generic.sff from the working\n"
    "directory.\n"
    "\n"
    "  -h, --help       display this help and exit\n"
    "      --version    output version information and exit\n"
    "\n"
    "A FILE that begins with '-' follows '--'. The GTK options every GTK program\n"
    "takes work too: --display=DISPLAY, --sync, --name=NAME, --class=CLASS,\n"
    "--gtk-module=MODULES, --g-fatal-warnings and the others.\n";

const char kVersion[] =
    "zorvalit " ZORVALIT_VERSION "\n"
    "Copyright (C) 2026 The Zorvalit developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

CommandLine usageError(std::string problem) {
    CommandLine line;
    line.action = CommandLine::kUsageError;
    line.problem = std::move(problem);
    return line;
}

// getopt_long's '?' in the words its own messages use. `argument` is the
// argument it stopped at; optopt names the option whose value was refused,
// the unknown short option, or 0 for an unknown long one.
CommandLine refusedOption(const char* argument, int refused) {
    if (refused == 'h') return usageError("option '--help' doesn't allow an argument");
    if (refused == kVersionOption) return usageError("option '--version' doesn't allow an argument");
    if (refused == 0) return usageError(std::string("unrecognized option '") + argument + "'");
    return usageError(std::string("invalid option -- '") + char(refused) + "'");
}

int writeOut(const char* text, std::FILE* out, std::FILE* err) {
    errno = 0;
    const bool written = std::fputs(text, out) >= 0 && std::fflush(out) == 0;
    if (written) return 0;
    std::fprintf(err, "zorvalit: write error: %s\n", std::strerror(errno != 0 ? errno : EIO));
    return 1;
}

}  // namespace

CommandLine parseCommandLine(int argc, char* const argv[]) {
    if (argc < 1) return CommandLine{};
    // getopt_long reorders the array it is given, so it works on a copy.
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    optind = 0;   // a whole new scan, also when parsed before
    opterr = 0;   // its messages would carry argv[0], the full path
    for (;;) {
        const int found = getopt_long(argc, args.data(), "h", kLongOptions, nullptr);
        if (found == -1) break;
        if (found == 'h') return CommandLine{CommandLine::kHelp, nullptr, {}};
        if (found == kVersionOption) return CommandLine{CommandLine::kVersion, nullptr, {}};
        return refusedOption(args[optind - 1], optopt);
    }
    CommandLine line;
    if (optind < argc) line.file = args[optind];
    if (optind + 1 < argc) return usageError(std::string("extra operand '") + args[optind + 1] + "'");
    return line;
}

int answerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err) {
    switch (line.action) {
    case CommandLine::kHelp:
        return writeOut(kUsage, out, err);
    case CommandLine::kVersion:
        return writeOut(kVersion, out, err);
    case CommandLine::kUsageError:
        std::fprintf(err, "zorvalit: %s\nTry 'zorvalit --help' for more information.\n", line.problem.c_str());
        return 2;
    case CommandLine::kEdit:
        break;
    }
    return 0;
}
