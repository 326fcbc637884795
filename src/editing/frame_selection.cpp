// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/frame_selection.h"

#include <algorithm>

namespace {

// Keeps the selected frames sorted and without repeats, which the binary searches in contains and
// toggle depend on. select resets the current frame, the anchor and the list together, while
// extendTo rebuilds the list and leaves the anchor, so successive ranges turn on the same frame.
// The arrow moves clamp their target, then go through these two.
std::int32_t clamped(std::int32_t frame, std::int32_t count) {
    return frame < 0 ? 0 : frame > count - 1 ? count - 1 : frame;
}

}  // namespace

FrameSelection FrameSelection::single(std::int32_t frame) {
    FrameSelection s;
    s.select(frame);
    return s;
}

bool FrameSelection::contains(std::int32_t frame) const {
    return std::binary_search(frames.begin(), frames.end(), frame);
}

void FrameSelection::select(std::int32_t frame) {
    current = frame;
    anchor = frame;
    frames.assign(1, frame);
}

void FrameSelection::extendTo(std::int32_t frame) {
    const std::int32_t low = std::min(anchor, frame);
    const std::int32_t high = std::max(anchor, frame);
    frames.clear();
    for (std::int32_t i = low; i <= high; ++i) frames.push_back(i);
    current = frame;
}

void FrameSelection::toggle(std::int32_t frame) {
    // One search serves both cases: it finds the frame, or the place where inserting it keeps the
    // order.
    const auto at = std::lower_bound(frames.begin(), frames.end(), frame);
    if (at == frames.end() || *at != frame) {
        frames.insert(at, frame);
        current = frame;
        anchor = frame;
        return;
    }
    if (frames.size() == 1) return;
    const auto next = frames.erase(at);
    // Taking a current 5 out of 2, 5, 8 makes 8 current; taking out a current 8 makes it 5.
    if (frame == current) current = next != frames.end() ? *next : frames.back();
    anchor = current;
}

void FrameSelection::selectAll(std::int32_t count) {
    frames.clear();
    for (std::int32_t i = 0; i < count; ++i) frames.push_back(i);
}

void FrameSelection::step(std::int32_t delta, std::int32_t count) { select(clamped(current + delta, count)); }

void FrameSelection::extendBy(std::int32_t delta, std::int32_t count) { extendTo(clamped(current + delta, count)); }
