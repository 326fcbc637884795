#pragma once

#include "anim/frame_sequence.h"
#include "pose/standing_pose.h"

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

// A fresh directory under /tmp, removed with everything in it.
struct TempDir {
    std::string path;

    TempDir() {
        char pattern[] = "/tmp/zorvalit-core-XXXXXX";
        if (mkdtemp(pattern) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An animation of standing frames whose intervals tell it apart from others.
inline void writeAnimation(const std::string& path, const std::vector<std::int32_t>& intervals) {
    FrameSequence sequence;
    for (std::int32_t interval : intervals) {
        Frame frame = standingFrame();
        frame.interval = interval;
        sequence.frames.push_back(frame);
    }
    FileStatus status;
    ASSERT_EQ(sequence.save(path.c_str(), &status), 0) << status.reason;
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
