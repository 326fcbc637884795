// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's questions and recovery files, seen from outside the process:
// a dialog found by its title and answered with keys, the copies an editor
// keeps under its XDG_STATE_HOME.

#include "e2e/editor_process.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

constexpr char kUnsavedChangesTitle[] = "Unsaved Changes";
constexpr char kRecoverTitle[] = "Recover Unsaved Changes";

// Waits for the dialog titled `title`, gives it the focus and presses `keys`
// ("Escape" cancels, "Return" takes the default, "alt+n" Don't Save, "alt+d"
// Discard). False when no such dialog appeared.
inline bool answerDialog(const std::string& title, const std::string& keys, int timeoutMs = 10000) {
    const std::string dialog = findWindow(title, timeoutMs);
    if (dialog.empty()) return false;
    run("xdotool windowfocus --sync " + dialog);
    pauseMs(200);
    run("xdotool key " + keys);
    pauseMs(300);
    return true;
}

// Whether a window titled `title` is on the screen now.
inline bool windowShown(const std::string& title) { return !findWindow(title, 0).empty(); }

// The id of a window titled `title` that is none of `known`: the windows of
// a second editor beside a first.
inline std::string findWindowBesides(const std::string& title, const std::vector<std::string>& known,
                                     int timeoutMs = 20000) {
    const std::string exact = "\"" + title + "\":";
    const std::string named = "\"" + title + " - ";
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        std::istringstream tree(commandOutput("xwininfo -root -tree 2>/dev/null"));
        for (std::string line; std::getline(tree, line);) {
            if (line.find(exact) == std::string::npos && line.find(named) == std::string::npos) continue;
            const size_t at = line.find("0x");
            if (at == std::string::npos) continue;
            const std::string id = line.substr(at, line.find(' ', at) - at);
            if (std::find(known.begin(), known.end(), id) == known.end()) return id;
        }
        pauseMs(100);
    }
    return "";
}

// The recovery documents (*.sff) kept under `stateHome`, sorted.
inline std::vector<std::string> recoveryCopies(const std::string& stateHome) {
    std::vector<std::string> copies;
    const std::filesystem::path directory = std::filesystem::path(stateHome) / "zorvalit";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".sff") copies.push_back(entry.path().string());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Every file under `stateHome`/zorvalit, sorted by name.
inline std::vector<std::string> recoveryFileNames(const std::string& stateHome) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(stateHome) / "zorvalit", error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Waits until `stateHome` holds `count` recovery documents.
inline bool waitForCopies(const std::string& stateHome, std::size_t count, int timeoutMs = 5000) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        if (recoveryCopies(stateHome).size() == count) return true;
        pauseMs(50);
    }
    return false;
}

}  // namespace e2e
