// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/pose_library.h"
#include "e2e/dialog_driver.h"
#include "e2e/editor_process.h"
#include "e2e/panel_driver.h"
#include "pose/kinematics.h"
#include "pose/pose_apply.h"
#include "pose/symmetry.h"
#include "reasons/reason.h"
#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::EditorProcess;
using e2e::Panel;
using namespace e2e::spots;

FrameSequence loaded(const std::string& path) {
    FrameSequence sequence;
    Outcome status;
    EXPECT_EQ(sequence.load(path.c_str(), &status), 0) << describe(status);
    return sequence;
}

// Compares without tolerance, so saving and loading must keep every float exactly.
void expectSamePose(const Frame& got, const Frame& expected) {
    for (int limb = ORIGIN; limb < kLimbCount; ++limb) {
        SCOPED_TRACE(kLimbNames[limb]);
        EXPECT_EQ(got.limbs[limb].angleXY, expected.limbs[limb].angleXY);
        EXPECT_EQ(got.limbs[limb].angleYZ, expected.limbs[limb].angleYZ);
        EXPECT_EQ(got.limbs[limb].angleZX, expected.limbs[limb].angleZX);
        EXPECT_EQ(got.limbs[limb].length, expected.limbs[limb].length);
    }
}

// Edit > Mirror Pose from the keyboard, as a user reaches it: the saved file
// holds the mirrored frame, and Undo gives the original file back.
TEST(PoseMenuEndToEndTest, MirrorPoseIsSavedAndUndoneWhole) {
    EditorProcess editor;
    FrameSequence start = standingSequence({500, 600});
    Frame raised = start.frameAt(0);
    // Moving one arm makes the sides differ; a symmetrical pose could mirror into itself and hide
    // a menu item that does nothing.
    adjustLimb(raised, ARMUPR, 2.0f, 0.3f, -0.4f, 0.1f, 1);
    start.assignAt(0, raised);
    saveAnimation(start, editor.workFile("generic.sff"));
    const std::string original = e2e::readFile(editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    panel.press("alt+e");
    panel.press("m");
    panel.typeInto(kEntryFile, "mirrored.sff");
    panel.click(kButtonSave);
    ASSERT_TRUE(e2e::waitForFile(editor.workFile("mirrored.sff")));
    const FrameSequence mirrored = loaded(editor.workFile("mirrored.sff"));
    ASSERT_EQ(mirrored.count(), 2);
    Frame expected = raised;
    mirrorPose(expected);
    expectSamePose(mirrored.frameAt(0), expected);
    // The mirror applies to the current frame only, so frame 1 must stay as it was.
    expectSamePose(mirrored.frameAt(1), start.frameAt(1));

    // One Undo must take back all limbs together. Typing the name and saving came in between and
    // must not count as steps to undo.
    panel.press("ctrl+z");
    panel.typeInto(kEntryFile, "undone.sff");
    panel.click(kButtonSave);
    ASSERT_TRUE(e2e::waitForFile(editor.workFile("undone.sff")));
    EXPECT_EQ(e2e::readFile(editor.workFile("undone.sff")), original);
}

// The Pose menu from the keyboard: a shipped pose chosen by its place in the
// list lands on the current frame, and Save Pose… keeps the frame under the
// name typed, in the user's folder of poses.
TEST(PoseMenuEndToEndTest, AShippedPoseIsAppliedAndTheFrameSavedAsAPose) {
    EditorProcess editor;
    const FrameSequence start = standingSequence({500, 600});
    saveAnimation(start, editor.workFile("generic.sff"));
    std::string panelId, previewId;
    ASSERT_TRUE(editor.startWithWindows(panelId, previewId));
    const Panel panel(panelId);

    // Arms Out, Arms Up, Crouch, Kick: the fourth.
    panel.press("alt+p");
    panel.press("Down Down Down Return");
    panel.typeInto(kEntryFile, "kicked.sff");
    panel.click(kButtonSave);
    ASSERT_TRUE(e2e::waitForFile(editor.workFile("kicked.sff")));
    PoseLibrary shipped;
    shipped.shippedFolder = SHIPPED_POSES;
    shipped.reload();
    ASSERT_NE(shipped.find("Kick"), nullptr);
    Frame expected = start.frameAt(0);
    takePose(expected, shipped.find("Kick")->frame, false);
    const FrameSequence kicked = loaded(editor.workFile("kicked.sff"));
    ASSERT_EQ(kicked.count(), 2);
    expectSamePose(kicked.frameAt(0), expected);
    EXPECT_EQ(kicked.frameAt(0).interval, 500);

    panel.press("alt+p");
    panel.press("s");
    ASSERT_TRUE(e2e::answerDialog("Save Pose", "K i c k i n g Return"));
    const std::string file = editor.dataHome + "/zorvalit/poses/Kicking.sff";
    ASSERT_TRUE(e2e::waitForFile(file));
    expectSamePose(loaded(file).frameAt(0), expected);
    EXPECT_EQ(editor.standardError(), "");
}

}  // namespace
