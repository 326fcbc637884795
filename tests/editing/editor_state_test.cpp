// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/editor_state.h"

#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

// Checks the two ways an EditorState gets its values: construction, which zeroes it, and reset(),
// which sets working defaults, attaches the scene and leaves the clipboard alone.
TEST(EditorState, StartsAllZeroWithAnAllZeroClipboard) {
    alignas(EditorState) unsigned char storage[sizeof(EditorState)];
    // Filling the storage with a non-zero byte first means a member that the constructor leaves
    // unset shows up as 0x3C bytes, not as a chance zero.
    std::memset(storage, 0x3C, sizeof storage);
    const EditorState* state = new (storage) EditorState;
    EXPECT_EQ(state->currentFrame, 0);
    EXPECT_EQ(state->playing, 0);
    EXPECT_EQ(state->selectedLimb, 0);
    EXPECT_EQ(state->onionOpacity, 0.0f);
    EXPECT_EQ(state->sensitivity, 0.0f);
    EXPECT_EQ(state->alterChildren, 0);
    EXPECT_EQ(state->scene, nullptr);
    EXPECT_EQ(state->selectedFigure, 0);
    // Paste before any Copy writes this frame.
    EXPECT_TRUE(sameFrame(state->clipboard, Frame{}));
    // An object made by placement new needs its destructor called by hand; the array itself goes
    // with the test.
    state->~EditorState();
}

TEST(EditorState, ResetGivesTheWorkingValuesAndKeepsTheClipboard) {
    Scene document;
    EditorState state;
    // These values differ from the ones expected after reset(), so a member that it skips is
    // noticed.
    state.clipboard = distinctPose(4.0f);
    state.selectedFigure = 2;
    state.currentFrame = 3;
    state.playing = 1;
    state.yaw = 90.0f;
    state.pitch = 45.0f;
    state.seeThroughHead = 1;
    state.onionFrames = 4;
    state.reset(&document);
    EXPECT_EQ(state.currentFrame, 0);
    EXPECT_EQ(state.playing, 0);
    EXPECT_EQ(state.selectedLimb, TORSO);
    EXPECT_EQ(state.onionOpacity, 1.0f);
    EXPECT_EQ(state.yaw, 0.0f);
    EXPECT_EQ(state.pitch, 0.0f);
    EXPECT_EQ(state.sensitivity, 1.0f);
    EXPECT_EQ(state.alterChildren, 1);
    EXPECT_EQ(state.showEnvironment, 1);
    EXPECT_EQ(state.seeThroughHead, 0);
    EXPECT_EQ(state.onionFrames, 1);
    EXPECT_EQ(state.scene, &document);
    EXPECT_EQ(state.selectedFigure, 0);
    EXPECT_TRUE(sameFrame(state.clipboard, distinctPose(4.0f)));
}

}  // namespace
