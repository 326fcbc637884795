// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fresh directory for one test's files, under $TMPDIR (or /tmp when that is
// unset or empty), removed with everything in it.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

struct TempDir {
    std::string path;  // empty when the directory could not be made

    explicit TempDir(const char* prefix = "zorvalit-test") {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
        if (::mkdtemp(&pattern[0]) != nullptr) path = pattern;
    }
    ~TempDir() {
        if (path.empty()) return;
        // A test may have taken the write permission away to make a save fail.
        ::chmod(path.c_str(), 0700);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // `name` inside the directory; empty, a name nothing can open, when the
    // directory could not be made (never a file at the file system's root).
    std::string file(const std::string& name) const { return path.empty() ? std::string() : path + "/" + name; }
};
