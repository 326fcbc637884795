// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

// A command run through the shell, for the tests that hand a file to an
// outside reader (Blender, Node, a browser) and read its report.
struct CommandRun {
    int exitCode = -1;     // -1 when it could not run or did not exit
    std::string output;    // standard output and error together
};

inline CommandRun runCommand(const std::string& command) {
    CommandRun result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The variable's value, or empty when it is not set.
inline std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
