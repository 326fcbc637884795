// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Openbox, a click-to-focus window manager, on the test's own display: it
// frames the windows, a click gives the window it lands in the focus, and
// the root window's _NET_ACTIVE_WINDOW names the focused one. Without a
// window manager no click changes the focus, so faults of that hand-over
// hide. It reads Debian's configuration, not the user's, and is stopped when
// the test ends, before its display goes.

#include "e2e/editor_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace e2e {

// The window a root property of type WINDOW names ("window id # 0x..."); 0
// when it names none.
inline unsigned long rootWindowProperty(const char* name) {
    const std::string text = commandOutput(std::string("xprop -root -notype ") + name + " 2>/dev/null");
    const size_t at = text.find("# 0x");
    return at == std::string::npos ? 0 : std::strtoul(text.c_str() + at + 2, nullptr, 16);
}

inline unsigned long windowNumber(const std::string& windowId) { return std::strtoul(windowId.c_str(), nullptr, 16); }

// True once the window manager has focused `windowId`, waiting up to `timeoutMs`.
inline bool waitForActiveWindow(const std::string& windowId, int timeoutMs = 5000) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        if (rootWindowProperty("_NET_ACTIVE_WINDOW") == windowNumber(windowId)) return true;
        pauseMs(50);
    }
    return false;
}

// True once the window manager has framed `windowId` (it then gives the
// frame's borders), waiting up to `timeoutMs`.
inline bool waitForFrame(const std::string& windowId, int timeoutMs = 10000) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        if (commandOutput("xprop -id " + windowId + " _NET_FRAME_EXTENTS 2>/dev/null").find(" = ") !=
            std::string::npos)
            return true;
        pauseMs(50);
    }
    return false;
}

struct WindowManager {
    TempDir scratch{"zorvalit-wm"};
    pid_t pid = -1;

    WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager() { stop(); }

    // Starts it and waits until it manages the screen.
    ::testing::AssertionResult start() {
        if (scratch.path.empty()) return ::testing::AssertionFailure() << "no scratch directory";
        const std::string log = scratch.file("openbox.log");
        pid = fork();
        if (pid == 0) {
            // Its configuration and cache lookups land in the scratch directory.
            setenv("XDG_CONFIG_HOME", scratch.file("config").c_str(), 1);
            setenv("XDG_CACHE_HOME", scratch.file("cache").c_str(), 1);
            if (!std::freopen(log.c_str(), "w", stdout) || !std::freopen(log.c_str(), "a", stderr)) _exit(127);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) return ::testing::AssertionFailure() << "cannot fork";
        for (int waited = 0; waited <= 10000; waited += 50) {
            if (rootWindowProperty("_NET_SUPPORTING_WM_CHECK") != 0) return ::testing::AssertionSuccess();
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return ::testing::AssertionFailure() << "openbox ended at start: " << readFile(log);
            }
            pauseMs(50);
        }
        return ::testing::AssertionFailure() << "openbox does not manage the screen: " << readFile(log);
    }

    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        for (int waited = 0; waited < 2000; waited += 50) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return;
            }
            pauseMs(50);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

}  // namespace e2e
