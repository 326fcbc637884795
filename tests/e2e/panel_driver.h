// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Clicks and keys for the real panel window, with xdotool.

#include "e2e/editor_process.h"

#include <filesystem>
#include <string>
#include <utility>

namespace e2e {

// A point inside the panel's fixed area, as its widgets are placed.
struct Spot {
    int x, y;
};

// Centres of the panel widgets the tests use, inside the fixed area.
namespace spots {
constexpr Spot kEntryFile{112, 92};
constexpr Spot kButtonSave{112, 32};
constexpr Spot kButtonExit{772, 260};
constexpr Spot kButtonDelete{312, 144};
constexpr Spot kButtonNew{312, 192};
constexpr Spot kSpinXy{720, 20};
constexpr Spot kSpinXyUpArrow{778, 13};
}  // namespace spots

// The panel, raised above the preview (which covers its lower right corner
// on the screen) and holding the keyboard focus.
class Panel {
public:
    explicit Panel(std::string id) : id_(std::move(id)), top_(fixedAreaTop(id_)) { takeFocus(); }

    void takeFocus() const {
        run("xdotool windowraise " + id_);
        run("xdotool windowfocus --sync " + id_);
        pauseMs(200);
    }

    void click(Spot at) const {
        movePointer(id_, at.x, at.y + top_);
        run("xdotool click 1");
        pauseMs(200);
    }

    // A click with `modifier` ("shift", "ctrl") held.
    void clickWith(const std::string& modifier, Spot at) const {
        movePointer(id_, at.x, at.y + top_);
        run("xdotool keydown " + modifier + " click 1 keyup " + modifier);
        pauseMs(200);
    }

    void doubleClick(Spot at) const {
        movePointer(id_, at.x, at.y + top_);
        run("xdotool click --repeat 2 --delay 80 1");
        pauseMs(300);
    }

    void rightClick(Spot at) const {
        movePointer(id_, at.x, at.y + top_);
        run("xdotool click 3");
        pauseMs(300);
    }

    // Button 1 held from `from` to `to`.
    void drag(Spot from, Spot to) const {
        const auto point = [&](Spot at) { return std::to_string(at.x) + " " + std::to_string(at.y + top_); };
        movePointer(id_, from.x, from.y + top_);
        run("xdotool mousedown 1");
        pauseMs(100);
        run("xdotool mousemove --sync --window " + id_ + " " + point(to));
        pauseMs(100);
        run("xdotool mouseup 1");
        pauseMs(200);
    }

    // Replaces the text of the entry or spin at `at` with `text`.
    void typeInto(Spot at, const std::string& text) const {
        click(at);
        run("xdotool key End");
        run("xdotool key --repeat 40 --delay 5 BackSpace");
        run("xdotool type --delay 20 '" + text + "'");
        pauseMs(200);
    }

    // A key or chord ("Return", "ctrl+z") to whichever widget has the focus.
    void press(const std::string& keys) const {
        run("xdotool key " + keys);
        pauseMs(200);
    }

    const std::string& id() const { return id_; }

private:
    std::string id_;
    int top_;
};

inline bool waitForFile(const std::string& path, int timeoutMs = 10000) {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        if (std::filesystem::exists(path)) return true;
        pauseMs(100);
    }
    return false;
}

}  // namespace e2e
