// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "panel/strip/frame_strip_layout.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Panel;
using e2e::Spot;
using e2e::waitForFile;
using namespace e2e::spots;

// The middle of frame i's thumbnail; the strip lies below the 270 of the
// fixed area and the placement row.
Spot thumbnail(int i) {
    return {cellLeft(i) + kThumbnailCellWidth / 2, 270 + kPlacementRowHeight + kThumbnailFigureHeight / 2};
}

// Where frame i's interval is written, under its index.
Spot intervalCaption(int i) {
    return {cellLeft(i) + kThumbnailCellWidth / 2, 270 + kPlacementRowHeight + kThumbnailIntervalTop + 6};
}

// INTERVAL's and FREQUENCY's spins.
constexpr Spot kSpinInterval{300, 52};
constexpr Spot kSpinFrequency{500, 248};

FrameSequence startingSequence() {
    FrameSequence sequence = standingSequence({500, 600, 750});
    sequence.limbsAt(1)[ARMUPR].angleXY = 0.5f;
    sequence.limbsAt(2)[LEGUPL].angleYZ = -0.25f;
    sequence.setFrequency(2, 2);
    sequence.setEasing(2, SINUS);
    return sequence;
}

void saveAs(const Panel& panel, EditorProcess& editor, const std::string& name) {
    panel.typeInto(kEntryFile, name);
    panel.click(kButtonSave);
    ASSERT_TRUE(waitForFile(editor.workFile(name)));
}

// What the editor saved is byte for byte what the model writes for `expected`.
void expectSaved(EditorProcess& editor, const std::string& name, const FrameSequence& expected) {
    const std::string reference = editor.workFile("expected-" + name);
    saveAnimation(expected, reference);
    EXPECT_EQ(e2e::readFile(editor.workFile(name)), e2e::readFile(reference)) << name;
}

TEST(FrameStripEndToEndTest, ADragMovesAFrameAndUndoPutsItBack) {
    EditorProcess editor;
    saveAnimation(startingSequence(), editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    panel.drag(thumbnail(0), thumbnail(2));
    saveAs(panel, editor, "moved.sff");
    FrameSequence moved = startingSequence();
    moved.moveFrame(0, 2);
    expectSaved(editor, "moved.sff", moved);

    panel.press("ctrl+z");
    saveAs(panel, editor, "undone.sff");
    EXPECT_EQ(e2e::readFile(editor.workFile("undone.sff")), e2e::readFile(editor.workFile("generic.sff")));
}

// The menu's items by their mnemonics: u Duplicate, d Delete, c Copy, p Paste.
TEST(FrameStripEndToEndTest, TheContextMenuAndTheDeleteKeyActOnTheFrameUnderThePointer) {
    EditorProcess editor;
    saveAnimation(startingSequence(), editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);
    FrameSequence expected = startingSequence();

    panel.rightClick(thumbnail(1));
    panel.press("u");
    expected.insertAt(2, expected.frameAt(1));
    panel.rightClick(thumbnail(3));
    panel.press("c");
    panel.rightClick(thumbnail(0));
    panel.press("p");
    expected.assignAt(0, expected.frameAt(3));
    // A click goes to frame 1 and gives the strip the focus.
    panel.click(thumbnail(1));
    panel.press("Delete");
    expected.eraseAt(1);
    panel.press("Menu");
    panel.press("d");
    expected.eraseAt(1);
    saveAs(panel, editor, "edited.sff");
    expectSaved(editor, "edited.sff", expected);
}

// Shift+click and INTERVAL, Ctrl+click, Ctrl+D, Ctrl+A and a double-click
// on an interval: the real X events, through the window manager.
TEST(FrameStripEndToEndTest, SelectedFramesTakeOneIntervalAndAreDuplicatedTogether) {
    EditorProcess editor;
    saveAnimation(startingSequence(), editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);
    FrameSequence expected = startingSequence();

    panel.click(thumbnail(0));
    panel.clickWith("shift", thumbnail(2));
    panel.typeInto(kSpinInterval, "250");
    panel.press("Return");
    for (int i = 0; i < 3; ++i) expected.setInterval(i, 250);

    // Ctrl+click adds frame 2 and drops frame 1 again: 0 and 2 are copied.
    panel.click(thumbnail(0));
    panel.clickWith("ctrl", thumbnail(1));
    panel.clickWith("ctrl", thumbnail(2));
    panel.clickWith("ctrl", thumbnail(1));
    panel.press("ctrl+d");
    expected.append(expected.frameAt(0));
    expected.append(expected.frameAt(2));
    // The strip keeps the focus: Ctrl+A there selects all five.
    panel.press("ctrl+a");
    panel.typeInto(kSpinFrequency, "4");
    panel.press("Return");
    for (int i = 0; i < 5; ++i) expected.setFrequency(i, 4);
    panel.doubleClick(intervalCaption(1));
    panel.press("9 0 0 Return");
    expected.setInterval(1, 900);
    saveAs(panel, editor, "timed.sff");
    expectSaved(editor, "timed.sff", expected);
}

}  // namespace
