// SPDX-License-Identifier: GPL-3.0-or-later
// The strip's selection as a value: clicks with and without modifiers and
// the arrow keys, one after another, leave the frames, the current one and
// the anchor a person would expect.

#include "editing/frame_selection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Strip length handed to the arrows and to Ctrl+A, so frames run from 0 to 7. The cases that click
// on 7 or list 0 to 7 rest on this number and must change with it.
constexpr std::int32_t kFrames = 8;

// One gesture: a click ('c' plain, 's' Shift, 't' Ctrl) on a frame, an
// arrow ('<' '>' plain, '{' '}' with Shift), or Ctrl+A ('a').
struct Gesture {
    char kind;
    // Read for the three clicks alone; the arrows and 'a' ignore it, and the table writes 0 there.
    std::int32_t frame;
};

struct SelectionCase {
    const char* name;
    std::int32_t start;   // the current frame, selected alone
    std::vector<Gesture> gestures;
    // Compared as a whole vector, so order counts: the frames are listed ascending even when the
    // range was drawn backwards, as 1, 2, 3, 4 for a Shift click from 4 to 1.
    std::vector<std::int32_t> frames;
    std::int32_t current;
    // The end a later Shift gesture keeps fixed: after Ctrl on 4 and Shift on 6 the range is 4 to
    // 6 and the anchor is still 4.
    std::int32_t anchor;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

void apply(FrameSelection& s, const Gesture& g) {
    switch (g.kind) {
    case 'c': s.select(g.frame); break;
    case 's': s.extendTo(g.frame); break;
    case 't': s.toggle(g.frame); break;
    case '<': s.step(-1, kFrames); break;
    case '>': s.step(1, kFrames); break;
    case '{': s.extendBy(-1, kFrames); break;
    case '}': s.extendBy(1, kFrames); break;
    case 'a': s.selectAll(kFrames); break;
    // FAIL returns from this function, which must therefore stay void; the caller's loop still
    // goes on to the next gesture.
    default: FAIL() << "no gesture " << g.kind;
    }
}

// The longest case, traced: Shift on 3 from frame 0 selects 0 to 3, Ctrl on 1 leaves 0, 2, 3 with
// 3 current, and Ctrl on 3 drops the current one. Nothing selected lies after it, so 2 becomes
// both current and anchor.
const SelectionCase kCases[] = {
    {"APlainClickSelectsOneFrame", 2, {{'c', 5}}, {5}, 5, 5},
    {"ShiftClickSelectsTheRangeFromTheAnchor", 2, {{'s', 5}}, {2, 3, 4, 5}, 5, 2},
    {"ShiftClickBeforeTheAnchorRunsBackwards", 4, {{'s', 1}}, {1, 2, 3, 4}, 1, 4},
    {"ASecondShiftClickReplacesTheRangeNotAddsToIt", 2, {{'s', 6}, {'s', 0}}, {0, 1, 2}, 0, 2},
    {"CtrlClickAddsAFrameAndMakesItTheAnchor", 1, {{'t', 4}, {'s', 6}}, {4, 5, 6}, 6, 4},
    {"CtrlClicksGatherFramesApart", 0, {{'t', 3}, {'t', 6}}, {0, 3, 6}, 6, 6},
    {"CtrlClickOnTheCurrentFrameDropsItForTheNextSelected", 0, {{'s', 3}, {'t', 1}, {'t', 3}}, {0, 2}, 2, 2},
    {"CtrlClickOnTheLastSelectedCurrentPassesBackwards", 0, {{'t', 5}, {'t', 5}}, {0}, 0, 0},
    {"CtrlClickNeverDropsTheOnlyFrame", 3, {{'t', 3}}, {3}, 3, 3},
    {"CtrlClickOnAnotherSelectedKeepsTheCurrent", 2, {{'s', 5}, {'t', 3}}, {2, 4, 5}, 5, 5},
    {"ArrowsMoveTheCurrentFrameAlone", 3, {{'s', 5}, {'>', 0}}, {6}, 6, 6},
    {"ArrowsStopAtTheEnds", 0, {{'<', 0}, {'c', 7}, {'>', 0}}, {7}, 7, 7},
    {"ShiftArrowsExtendFromTheAnchor", 3, {{'}', 0}, {'}', 0}, {'{', 0}}, {3, 4}, 4, 3},
    {"ShiftArrowsCrossTheAnchor", 3, {{'{', 0}, {'}', 0}, {'}', 0}}, {3, 4}, 4, 3},
    {"ShiftArrowStopsAtTheFirstFrame", 1, {{'{', 0}, {'{', 0}}, {0, 1}, 0, 1},
    {"CtrlAKeepsTheCurrentFrameAndTheAnchor", 4, {{'a', 0}}, {0, 1, 2, 3, 4, 5, 6, 7}, 4, 4},
    {"AClickAfterCtrlASelectsOneAgain", 4, {{'a', 0}, {'c', 2}}, {2}, 2, 2},
};

class FrameSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(FrameSelectionTest, GesturesLeaveTheExpectedSelection) {
    const SelectionCase& c = GetParam();
    FrameSelection s = FrameSelection::single(c.start);
    for (const Gesture& g : c.gestures) apply(s, g);
    EXPECT_EQ(s.frames, c.frames);
    EXPECT_EQ(s.current, c.current);
    EXPECT_EQ(s.anchor, c.anchor);
    // Holds after any gesture, whatever the case expects: the current frame is one of the selected
    // ones.
    EXPECT_TRUE(s.contains(s.current));
}

INSTANTIATE_TEST_SUITE_P(Gestures, FrameSelectionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

}  // namespace
