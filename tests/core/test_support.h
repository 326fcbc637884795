// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "pose/standing_pose.h"
#include "support/file_contents.h"
#include "support/frame_builders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// An animation of standing frames whose intervals tell it apart from others.
inline void writeAnimation(const std::string& path, const std::vector<std::int32_t>& intervals) {
    saveAnimation(standingSequence(intervals), path);
}

// Sends standard error into a file until `text()` is asked for.
struct StderrCapture {
    TempDir dir;
    int saved = -1;

    StderrCapture() {
        std::fflush(stderr);
        saved = dup(2);
        const int file = open((dir.path + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        close(file);
    }
    ~StderrCapture() { restore(); }

    void restore() {
        if (saved < 0) return;
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        saved = -1;
    }
    std::string text() {
        restore();
        return readFile(dir.path + "/stderr");
    }
};
