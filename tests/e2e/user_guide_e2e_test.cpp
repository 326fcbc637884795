// SPDX-License-Identifier: GPL-3.0-or-later
// Help > User Guide on the real binary: F1 in either window hands the guide to
// the desktop's program for it. That program is a stand-in here, which the
// editor's desktop configuration (mimeapps.list, read by GIO) makes the one
// for Markdown and text files.

#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Panel;

constexpr char kViewer[] = "zorvalit-test-viewer.desktop";

// A viewer that adds each file it is given as a line to `log`, the desktop's
// choice for Markdown and plain text in the editor's environment alone. The
// system's data directories stay, for the MIME types they describe.
void installViewer(EditorProcess& editor, const std::string& log) {
    const std::string apps = editor.scratch.file("desktop/applications");
    const std::string config = editor.scratch.file("config");
    std::filesystem::create_directories(apps);
    std::filesystem::create_directories(config);
    const std::string viewer = editor.scratch.file("viewer");
    ASSERT_TRUE(writeFile(viewer, "#!/bin/sh\nprintf '%s\\n' \"$@\" >>'" + log + "'\n"));
    ASSERT_EQ(chmod(viewer.c_str(), 0755), 0);
    ASSERT_TRUE(writeFile(apps + "/" + kViewer, "[Desktop Entry]\nType=Application\nName=Test viewer\nExec=" + viewer +
                                                    " %f\nMimeType=text/markdown;text/plain;\nNoDisplay=true\n"));
    ASSERT_TRUE(writeFile(config + "/mimeapps.list", std::string("[Default Applications]\ntext/markdown=") + kViewer +
                                                         "\ntext/plain=" + kViewer + "\n"));
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string system = dataDirs != nullptr && *dataDirs != '\0' ? dataDirs : "/usr/local/share:/usr/share";
    editor.environment = {{"XDG_DATA_DIRS", editor.scratch.file("desktop") + ":" + system},
                          {"XDG_CONFIG_HOME", config}};
}

// The log once it holds `lines` lines; what it holds after 10 s otherwise.
std::string waitForLines(const std::string& log, std::size_t lines) {
    for (int waited = 0; waited <= 10000; waited += 100) {
        if (e2e::lines(e2e::readFile(log)).size() >= lines) break;
        e2e::pauseMs(100);
    }
    return e2e::readFile(log);
}

// Run from the build tree, the editor finds the build tree's link to the
// README and opens the source tree's, beside the docs/ it links to.
TEST(UserGuideEndToEndTest, F1InEitherWindowOpensTheSourceTreesReadmeFromTheBuildTree) {
    EditorProcess editor;
    saveAnimation(standingSequence({500, 600}), editor.workFile("generic.sff"));
    const std::string log = editor.scratch.file("opened");
    installViewer(editor, log);
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string readme = std::filesystem::canonical(std::string(source) + "/README.md").string();

    const Panel panel(panelId);
    panel.press("F1");
    EXPECT_EQ(waitForLines(log, 1), readme + "\n");

    e2e::run("xdotool windowfocus --sync " + previewId);
    e2e::pauseMs(200);
    e2e::run("xdotool key F1");
    EXPECT_EQ(waitForLines(log, 2), readme + "\n" + readme + "\n");

    panel.takeFocus();
    panel.press("ctrl+q");
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(editor.standardError(), "");
}

}  // namespace
