// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export… on the real binary, killed while it writes.

#include "e2e/dialog_driver.h"
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using e2e::EditorProcess;
using e2e::Panel;

std::string defaultAnimation() {
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    return std::string(source != nullptr ? source : "") + "/data/generic.sff";
}

// The hidden entries of `folder` (what exports and saves write before their
// files take their names), each with the number of files in it.
std::vector<std::pair<std::string, std::size_t>> hiddenIn(const std::string& folder) {
    std::vector<std::pair<std::string, std::size_t>> hidden;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name[0] != '.') continue;
        std::size_t files = 0;
        if (entry.is_directory()) {
            for (const auto& inside : std::filesystem::directory_iterator(entry.path(), error)) files += !inside.is_directory();
        }
        hidden.emplace_back(name, files);
    }
    return hidden;
}

// kill -9 cannot be answered: the pictures written so far stay in their
// hidden folder, and the next export into the folder removes them.
TEST(ExportMenuEndToEndTest, WhatAKilledExportLeftGoesWithTheNextExport) {
    EditorProcess editor;
    std::filesystem::copy_file(defaultAnimation(), editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);
    panel.press("alt+f");
    panel.press("e");
    const std::string chooser = e2e::findWindow("Export Animation", 10000);
    ASSERT_FALSE(chooser.empty());
    e2e::pauseMs(500);
    // All of the name typed in, extension too, is replaced.
    e2e::run("xdotool windowfocus --sync " + chooser);
    e2e::run("xdotool key ctrl+a");
    e2e::run("xdotool type --delay 20 walk.png");
    e2e::run("xdotool key Return");

    std::size_t written = 0;
    for (int waited = 0; waited < 20000 && written < 10; waited += 10) {
        const auto hidden = hiddenIn(editor.workDir);
        written = hidden.size() == 1 ? hidden[0].second : 0;
        e2e::pauseMs(10);
    }
    ASSERT_GE(written, 10u) << "no export under way";
    editor.signal(SIGKILL);
    ASSERT_TRUE(editor.waitForExit());
    const auto left = hiddenIn(editor.workDir);
    ASSERT_EQ(left.size(), 1u);
    std::printf("kill -9 during File > Export left %zu pictures in %s\n", left[0].second, left[0].first.c_str());
    EXPECT_GE(left[0].second, written);

    EditorProcess next;
    next.workDir = editor.workDir;
    next.arguments = {"--export", "next.bvh", "--fps", "1", "generic.sff"};
    ASSERT_TRUE(next.start());
    ASSERT_TRUE(next.waitForExit(60000));
    EXPECT_TRUE(next.exitedWithZero()) << next.standardError();
    EXPECT_TRUE(std::filesystem::exists(editor.workFile("next.bvh")));
    EXPECT_EQ(hiddenIn(editor.workDir), (std::vector<std::pair<std::string, std::size_t>>{}));
    for (int k = 0; k < 3; ++k) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "walk-%04d.png", k);
        EXPECT_FALSE(std::filesystem::exists(editor.workFile(picture))) << picture;
    }
}

}  // namespace
