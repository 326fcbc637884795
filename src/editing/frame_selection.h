// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// The frames the strip has selected: the current frame and those selected
// with it, each once and in order, the current one always among them. A
// Shift range runs from `anchor` to the frame clicked. With one frame
// selected every command acts as on the current frame alone.
struct FrameSelection {
    std::int32_t current = 0;
    std::int32_t anchor = 0;
    std::vector<std::int32_t> frames{0};

    static FrameSelection single(std::int32_t frame);

    bool contains(std::int32_t frame) const;
    bool isSingle() const { return frames.size() == 1; }
    std::int32_t first() const { return frames.front(); }
    std::int32_t last() const { return frames.back(); }
    std::int32_t size() const { return static_cast<std::int32_t>(frames.size()); }

    // A plain click: `frame` alone, the anchor of a later range.
    void select(std::int32_t frame);
    // Shift+click: every frame from the anchor to `frame`, which becomes current.
    void extendTo(std::int32_t frame);
    // Ctrl+click: an unselected frame joins and becomes current and the
    // anchor; a selected one leaves, unless it is the only one, and the
    // current frame passes to the nearest selected one after it (before it
    // at the end).
    void toggle(std::int32_t frame);
    // Every one of `count` frames; the current frame stays.
    void selectAll(std::int32_t count);
    // The arrows: the current frame `delta` places on, within `count` frames,
    // alone (step) or with the range from the anchor (extendBy).
    void step(std::int32_t delta, std::int32_t count);
    void extendBy(std::int32_t delta, std::int32_t count);

    bool operator==(const FrameSelection& o) const {
        return current == o.current && anchor == o.anchor && frames == o.frames;
    }
};
