// SPDX-License-Identifier: GPL-3.0-or-later
// The workplace remembered, with the real editor under a window manager:
// the first start puts the preview beside the panel, the windows and a
// check item come back where the user left them, and a hostile settings
// file costs one line on standard error, not the start.
#include "e2e/editor_process.h"
#include "e2e/preview_driver.h"
#include "e2e/window_manager.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using e2e::EditorProcess;

// A display of its own, larger than the tests' one: under a window manager
// the framed windows side by side are wider than 1600 pixels.
struct LargeDisplay {
    pid_t pid = -1;
    std::string name;
    std::string before;   // DISPLAY as it was
    bool hadDisplay = false;

    ~LargeDisplay() {
        if (hadDisplay) setenv("DISPLAY", before.c_str(), 1);
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    ::testing::AssertionResult start(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return ::testing::AssertionFailure() << "no pipe";
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[32] = {};
        std::size_t got = 0;
        for (ssize_t n; got < sizeof number - 1 && (n = read(fds[0], number + got, sizeof number - 1 - got)) > 0;) {
            got += std::size_t(n);
            if (number[got - 1] == '\n') break;
        }
        close(fds[0]);
        if (got == 0) return ::testing::AssertionFailure() << "Xvfb gave no display";
        name = ":" + std::string(number, number[got - 1] == '\n' ? got - 1 : got);
        if (const char* display = std::getenv("DISPLAY")) {
            hadDisplay = true;
            before = display;
        }
        // xdotool, xwininfo, openbox and the editor all go there.
        setenv("DISPLAY", name.c_str(), 1);
        for (int waited = 0; waited <= 10000; waited += 100) {
            if (e2e::run("xdpyinfo >/dev/null 2>&1") == 0) return ::testing::AssertionSuccess();
            e2e::pauseMs(100);
        }
        return ::testing::AssertionFailure() << name << " does not answer";
    }
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The window's frame as the window manager draws it around the window.
Box frameOf(const std::string& windowId) {
    Box box;
    const e2e::Origin origin = e2e::windowOrigin(windowId);
    const std::string info = e2e::commandOutput("xwininfo -id " + windowId + " 2>/dev/null");
    const auto number = [&](const char* label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + std::string(label).size());
    };
    const std::string extents = e2e::commandOutput("xprop -id " + windowId + " _NET_FRAME_EXTENTS 2>/dev/null");
    int left = 0, right = 0, top = 0, bottom = 0;
    const size_t equals = extents.find(" = ");
    if (equals != std::string::npos) std::sscanf(extents.c_str() + equals + 3, "%d, %d, %d, %d", &left, &right, &top, &bottom);
    box.x = origin.x - left;
    box.y = origin.y - top;
    box.width = number("Width:") + left + right;
    box.height = number("Height:") + top + bottom;
    return box;
}

std::string describe(const Box& b) {
    return std::to_string(b.width) + "x" + std::to_string(b.height) + "+" + std::to_string(b.x) + "+" +
           std::to_string(b.y);
}

// Moves the framed window's frame to (x, y) and waits until it is there.
::testing::AssertionResult moveFrame(const std::string& windowId, int x, int y) {
    e2e::run("xdotool windowmove " + windowId + " " + std::to_string(x) + " " + std::to_string(y));
    for (int waited = 0; waited <= 5000; waited += 50) {
        const Box now = frameOf(windowId);
        if (now.x == x && now.y == y) return ::testing::AssertionSuccess();
        e2e::pauseMs(50);
    }
    return ::testing::AssertionFailure() << windowId << " is at " << describe(frameOf(windowId)) << ", not +" << x
                                         << "+" << y;
}

// True once `file` holds every one of `texts`, waiting up to `timeoutMs`.
bool waitForSettings(const std::string& file, std::initializer_list<std::string> texts, int timeoutMs = 10000) {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        const std::string now = e2e::readFile(file);
        bool all = true;
        for (const std::string& text : texts) all = all && now.find(text) != std::string::npos;
        if (all) return true;
        e2e::pauseMs(100);
    }
    return false;
}

// View > Motion Path through the menu's mnemonics, as a user with the
// keyboard chooses it.
void toggleMotionPath(const std::string& panelId) {
    e2e::run("xdotool windowactivate --sync " + panelId + " >/dev/null 2>&1");
    e2e::waitForActiveWindow(panelId);
    e2e::run("xdotool key alt+v");
    e2e::pauseMs(400);
    e2e::run("xdotool key p");
    e2e::pauseMs(300);
}

::testing::AssertionResult quit(EditorProcess& editor, const std::string& previewId) {
    e2e::pressInPreview(previewId, "ctrl+q");
    if (!editor.waitForExit()) return ::testing::AssertionFailure() << "the editor did not end";
    if (!editor.exitedWithZero()) return ::testing::AssertionFailure() << "the editor failed";
    return ::testing::AssertionSuccess();
}

int settingsLines(const std::string& errors) {
    int said = 0;
    for (const std::string& line : e2e::lines(errors)) said += line.rfind("zorvalit: settings: ", 0) == 0 ? 1 : 0;
    return said;
}

TEST(WorkplaceEndToEndTest, TheWindowsAndAnItemComeBackWhereTheUserLeftThem) {
    LargeDisplay display;
    ASSERT_TRUE(display.start(1920, 1200));
    e2e::WindowManager windowManager;
    ASSERT_TRUE(windowManager.start());
    EditorProcess editor;
    saveAnimation(standingSequence({500}), editor.workFile("generic.sff"));
    const std::string settings = editor.configHome + "/zorvalit/settings.ini";

    // A first start: the preview's frame beside or below the panel's, on
    // the screen, covering none of it.
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    ASSERT_TRUE(e2e::waitForFrame(panelId));
    ASSERT_TRUE(e2e::waitForFrame(previewId));
    e2e::pauseMs(500);
    const Box panel = frameOf(panelId);
    const Box preview = frameOf(previewId);
    EXPECT_FALSE(overlap(panel, preview)) << "panel " << describe(panel) << ", preview " << describe(preview);
    EXPECT_TRUE(preview.x >= 0 && preview.y >= 0 && preview.x + preview.width <= 1920 &&
                preview.y + preview.height <= 1200)
        << describe(preview);
    EXPECT_FALSE(std::filesystem::exists(settings)) << "nothing changed yet";

    // Both moved and Motion Path turned on: written without quitting.
    ASSERT_TRUE(moveFrame(panelId, 1000, 650));
    ASSERT_TRUE(moveFrame(previewId, 150, 120));
    toggleMotionPath(panelId);
    EXPECT_TRUE(waitForSettings(settings, {"panel-x=1000", "panel-y=650", "preview-x=150", "preview-y=120",
                                           "motion-path=true"}))
        << e2e::readFile(settings);
    // Moved again just before quitting: the quit writes it.
    ASSERT_TRUE(moveFrame(previewId, 160, 130));
    ASSERT_TRUE(quit(editor, previewId));
    EXPECT_TRUE(waitForSettings(settings, {"preview-x=160", "preview-y=130"}, 0)) << e2e::readFile(settings);
    EXPECT_EQ(settingsLines(editor.standardError()), 0) << editor.standardError();

    // Started again: where they were left; Motion Path on, so that
    // choosing it turns it off.
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    ASSERT_TRUE(e2e::waitForFrame(panelId));
    ASSERT_TRUE(e2e::waitForFrame(previewId));
    e2e::pauseMs(500);
    EXPECT_EQ(describe(frameOf(panelId)).substr(describe(frameOf(panelId)).find('+')), "+1000+650");
    EXPECT_EQ(describe(frameOf(previewId)).substr(describe(frameOf(previewId)).find('+')), "+160+130");
    toggleMotionPath(panelId);
    EXPECT_TRUE(waitForSettings(settings, {"motion-path=false"})) << e2e::readFile(settings);
    ASSERT_TRUE(quit(editor, previewId));
    EXPECT_EQ(settingsLines(editor.standardError()), 0) << editor.standardError();

    // A hostile file: the editor starts, says so once, and the preview
    // goes beside the panel as on a first start.
    {
        std::ofstream out(settings, std::ios::binary | std::ios::trunc);
        out << "[Workplace]\npanel-x=banana\npanel-y=3\npreview-x=99999\npreview-y=5\nonion-frames=\x01\x02\n"
               "motion-path=42\n";
    }
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    ASSERT_TRUE(e2e::waitForFrame(panelId));
    ASSERT_TRUE(e2e::waitForFrame(previewId));
    e2e::pauseMs(500);
    EXPECT_FALSE(overlap(frameOf(panelId), frameOf(previewId)));
    ASSERT_TRUE(quit(editor, previewId));
    EXPECT_EQ(settingsLines(editor.standardError()), 1) << editor.standardError();
}

}  // namespace
