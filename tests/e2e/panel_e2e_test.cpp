// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::EditorProcess;
using e2e::kLogAfterRun;
using e2e::Panel;
using e2e::waitForFile;
using namespace e2e::spots;

// Drives the real panel with mouse and keyboard and checks the results in the files the editor
// saves. Each test writes generic.sff before the start, because the editor loads it from its
// working directory, then types a file name, clicks Save and waits for the file before reading it.
// The two tests end the run in different ways, by the Exit button and by closing the panel window,
// and both must leave a complete log and no error output.
void writeAnimation(const std::string& path) {
    FrameSequence sequence = standingSequence({500, 500, 750});
    sequence.limbsAt(1)[ARMUPR].angleXY = 0.5f;
    sequence.limbsAt(2)[LEGUPL].angleYZ = -0.25f;
    sequence.setFrequency(2, 2);
    sequence.setEasing(2, SINUS);
    saveAnimation(sequence, path);
}

TEST(PanelEndToEndTest, SaveUnderATypedNameWritesTheLoadedAnimationThenExitEnds) {
    EditorProcess editor;
    writeAnimation(editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    panel.typeInto(kEntryFile, "copy.sff");
    panel.click(kButtonSave);
    ASSERT_TRUE(waitForFile(editor.workFile("copy.sff")));
    // Equal bytes show that loading and saving lose nothing, including the frequency and easing
    // set on frame 2.
    EXPECT_EQ(e2e::readFile(editor.workFile("copy.sff")), e2e::readFile(editor.workFile("generic.sff")));

    panel.click(kButtonExit);
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), kLogAfterRun);
    EXPECT_EQ(editor.standardError(), "");
}

TEST(PanelEndToEndTest, AnAngleTypedIntoThePanelIsSavedThenClosingThePanelEnds) {
    EditorProcess editor;
    writeAnimation(editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    // 450 tenths of a degree on TORSO of frame 0.
    panel.typeInto(kSpinXy, "450");
    panel.press("Return");
    panel.typeInto(kEntryFile, "turned.sff");
    panel.click(kButtonSave);
    ASSERT_TRUE(waitForFile(editor.workFile("turned.sff")));

    FrameSequence saved, loaded;
    ASSERT_EQ(saved.load(editor.workFile("turned.sff").c_str()), 0);
    ASSERT_EQ(loaded.load(editor.workFile("generic.sff").c_str()), 0);
    ASSERT_EQ(saved.count(), 3);
    // 450 tenths are 45 degrees, a quarter of pi in the radians the file holds. The next check
    // makes sure the loaded file did not already have that angle.
    EXPECT_FLOAT_EQ(saved.frameAt(0).limbs[TORSO].angleXY, 0.78539819f);
    EXPECT_NE(saved.frameAt(0).limbs[TORSO].angleXY, loaded.frameAt(0).limbs[TORSO].angleXY);
    // Alter Children is on at start: the neck turns with the torso, the waist does not.
    EXPECT_NE(saved.frameAt(0).limbs[NECK].angleXY, loaded.frameAt(0).limbs[NECK].angleXY);
    EXPECT_EQ(saved.frameAt(0).limbs[WAIST].angleXY, loaded.frameAt(0).limbs[WAIST].angleXY);
    // Frame 2 keeps the angle writeAnimation gave it, so the edit stayed in frame 0. An exact
    // comparison works because -0.25 has no rounding error as a float.
    EXPECT_EQ(saved.frameAt(2).limbs[LEGUPL].angleYZ, -0.25f);

    ASSERT_EQ(e2e::closeWindow(panel.id()), 0);
    ASSERT_TRUE(editor.waitForExit());
    EXPECT_TRUE(editor.exitedWithZero());
    EXPECT_EQ(e2e::readFile(editor.workFile("cspl.htm")), kLogAfterRun);
    EXPECT_EQ(editor.standardError(), "");
}

}  // namespace
