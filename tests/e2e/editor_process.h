// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small harness for driving the real editor binary under the test's own
// X display: a temporary working directory, the process, its windows (found
// with xwininfo) and keys held with xdotool.

#include "panel/placement_row_layout.h"
#include "panel/strip/frame_strip_layout.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// "cspl.htm" after a run that ended through the shutdown steps.
inline const char kLogAfterRun[] =
    "<HTML>\n<HEAD>\n<TITLE>LOG FILE</TITLE>\n</HEAD>\n<BODY bgcolor=#H000000>\n"
    "<FONT color=#H00FF00></BODY>\n</HTML>\n";

inline void pauseMs(int ms) {
    const timespec pause{ms / 1000, long(ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
}

using ::readFile;

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

inline std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    pclose(pipe);
    return output;
}

inline int run(const std::string& command) { return std::system(command.c_str()); }

inline std::string buildDir() {
    const char* build = std::getenv("ZORVALIT_BUILD_DIR");
    return build != nullptr ? build : "";
}

// The id ("0x...") of the first window titled exactly `title`, waiting up to
// `timeoutMs` for it to appear; empty when it does not.
inline std::string findWindow(const std::string& title, int timeoutMs = 20000) {
    const std::string quoted = "\"" + title + "\":";
    // The panel's title goes on with the document's name.
    const std::string named = "\"" + title + " - ";
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        std::istringstream tree(commandOutput("xwininfo -root -tree 2>/dev/null"));
        for (std::string line; std::getline(tree, line);) {
            size_t at = line.find(quoted);
            if (at == std::string::npos) at = line.find(named);
            const size_t id = line.find("0x");
            if (at != std::string::npos && id != std::string::npos && id < at) {
                return line.substr(id, line.find(' ', id) - id);
            }
        }
        pauseMs(100);
    }
    return "";
}

// The window's title as the X server has it; empty when it has none.
inline std::string windowTitle(const std::string& windowId) {
    std::istringstream info(commandOutput("xwininfo -id " + windowId + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        if (line.find("Window id:") == std::string::npos) continue;
        const size_t first = line.find('"');
        const size_t last = line.rfind('"');
        return first != std::string::npos && last > first ? line.substr(first + 1, last - first - 1) : "";
    }
    return "";
}

// Whether the window's title became `title` within `timeoutMs`.
inline bool waitForTitle(const std::string& windowId, const std::string& title, int timeoutMs = 20000) {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        if (windowTitle(windowId) == title) return true;
        pauseMs(100);
    }
    return false;
}

// Puts the pointer on (x, y) of the window and waits until it is there.
// xdotool's --sync waits for the pointer to leave where it was, 15 s when it
// is on the spot already (a second click on one button, or where an earlier
// test on the display left it), so it goes one pixel beside the spot first.
inline void movePointer(const std::string& windowId, int x, int y) {
    const std::string on = " --window " + windowId + " ";
    run("xdotool mousemove" + on + std::to_string(x + 1) + " " + std::to_string(y));
    run("xdotool mousemove --sync" + on + std::to_string(x) + " " + std::to_string(y));
}

// Gives the window the keyboard focus (there is no window manager to do it)
// and holds the key long enough for several ticks to see it.
inline void holdKey(const std::string& windowId, const std::string& key, int ms = 500) {
    run("xdotool windowfocus --sync " + windowId);
    run("xdotool keydown " + key);
    pauseMs(ms);
    run("xdotool keyup " + key);
}

// Closes a window the way a window manager does (WM_DELETE_WINDOW).
inline int closeWindow(const std::string& windowId) {
    return run(buildDir() + "/tests/close_window " + windowId);
}

// Where the fixed area of the panel begins, below the menu bar: it keeps
// its height of 270, and the placement row and the frame strip lie below it. Panel positions
// in the tests are given inside the fixed area, as the widgets are placed.
inline int fixedAreaTop(const std::string& windowId) {
    std::istringstream info(commandOutput("xwininfo -id " + windowId + " 2>/dev/null"));
    for (std::string line; std::getline(info, line);) {
        const size_t at = line.find("Height:");
        if (at != std::string::npos) return std::atoi(line.c_str() + at + 7) - 270 - kPlacementRowHeight - kFrameStripHeight;
    }
    return 0;
}

constexpr char kPanelTitle[] = "Zorvalit   O-|-<    ver 0.2.2";
constexpr char kPreviewTitle[] = "Zorvalit ver 0.2.2(PRO-FINAL BETA) by Quenmar";

// The editor started in a fresh working directory; its standard output and
// error go to files beside that directory. Killed if a test leaves it running.
struct EditorProcess {
    TempDir scratch{"zorvalit-e2e"};
    std::string root = scratch.path;
    std::string workDir = scratch.file("work");
    std::string dataHome = scratch.file("data");   // XDG_DATA_HOME; empty: unset
    std::string home;                              // HOME when not empty
    std::string configHome = scratch.file("config");   // XDG_CONFIG_HOME
    std::string stateHome = scratch.file("state");   // the recovery files go under it
    std::vector<std::string> arguments;   // given after the program name
    std::string program;                  // the editor binary; empty: <build>/bin/zorvalit
    rlim_t fileSizeLimit = RLIM_INFINITY; // ulimit -f, in bytes
    std::vector<std::pair<std::string, std::string>> environment;   // set for the editor alone
    rlim_t addressSpaceLimit = RLIM_INFINITY; // ulimit -v, in bytes
    std::vector<int> ignoredSignals;      // ignored from the start, as nohup does
    pid_t pid = -1;
    int status = -1;

    EditorProcess() {
        if (!workDir.empty()) std::filesystem::create_directories(workDir);
        if (!dataHome.empty()) std::filesystem::create_directories(dataHome);
    }
    ~EditorProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    std::string workFile(const std::string& name) const { return workDir.empty() ? "" : workDir + "/" + name; }
    std::string standardOutput() const { return readFile(root + "/stdout"); }
    std::string standardError() const { return readFile(root + "/stderr"); }

    bool start() {
        if (workDir.empty()) return false;
        const std::string binary = program.empty() ? buildDir() + "/bin/zorvalit" : program;
        const std::string out = root + "/stdout";
        const std::string err = root + "/stderr";
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid = fork();
        if (pid == 0) {
            if (chdir(workDir.c_str()) != 0) _exit(127);
            // GTK's list of recently used files goes here, never into the user's.
            if (dataHome.empty()) {
                unsetenv("XDG_DATA_HOME");
            } else {
                setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
            }
            if (!home.empty()) setenv("HOME", home.c_str(), 1);
            // The recovery files too, and the settings file.
            setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
            setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
            for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(127);
            const rlimit limit{fileSizeLimit, RLIM_INFINITY};
            if (fileSizeLimit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
            const rlimit space{addressSpaceLimit, RLIM_INFINITY};
            if (addressSpaceLimit != RLIM_INFINITY && setrlimit(RLIMIT_AS, &space) != 0) _exit(127);
            for (int ignored : ignoredSignals) ::signal(ignored, SIG_IGN);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        return pid > 0;
    }

    // Both windows are on the screen; fills their ids. A machine busy with
    // many tests in parallel can take long for the first windows, so the wait
    // is long, and ends when they are there or the editor has ended.
    ::testing::AssertionResult waitForWindows(std::string& panel, std::string& preview) {
        panel.clear();
        preview.clear();
        for (int waited = 0; waited <= 60000; waited += 100) {
            const bool ended = !running();
            if (panel.empty()) panel = findWindow(kPanelTitle, 0);
            if (preview.empty()) preview = findWindow(kPreviewTitle, 0);
            if (!panel.empty() && !preview.empty()) return ::testing::AssertionSuccess();
            if (ended) break;
            pauseMs(100);
        }
        return ::testing::AssertionFailure()
               << "windows missing: panel '" << panel << "', preview '" << preview << "'; the editor "
               << (running() ? "still runs" : "has ended") << "; standard error: " << standardError()
               << "; the display's windows:\n" << commandOutput("xwininfo -root -tree 2>&1");
    }

    // Starts the editor and waits for both windows; fills their ids.
    ::testing::AssertionResult startWithWindows(std::string& panel, std::string& preview) {
        if (!start()) return ::testing::AssertionFailure() << "the editor did not start";
        return waitForWindows(panel, preview);
    }

    bool running() {
        if (pid <= 0) return false;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return false;
        }
        return true;
    }

    // True when the process ended within `timeoutMs`; `status` holds how.
    bool waitForExit(int timeoutMs = 30000) {
        for (int waited = 0; waited <= timeoutMs; waited += 50) {
            if (!running()) return true;
            pauseMs(50);
        }
        return false;
    }

    // Holds Escape on the preview until the editor has ended. The preview
    // looks at the key on its ticks, which a busy machine spaces out beyond
    // any fixed hold; the key goes up either way, for the next test.
    bool quitWithEscape(const std::string& previewId, int timeoutMs = 30000) {
        run("xdotool windowfocus --sync " + previewId);
        run("xdotool keydown Escape");
        const bool ended = waitForExit(timeoutMs);
        run("xdotool keyup Escape");
        return ended;
    }

    bool exitedWithZero() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

    void signal(int number) const {
        if (pid > 0) kill(pid, number);
    }
};

}  // namespace e2e
