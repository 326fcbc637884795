// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor_scene_view.h"

#include "pose/standing_pose.h"

#include <gtest/gtest.h>

namespace {

// Standing, then standing with the right foot reaching out along -x (the
// figure's right) to x -2: the second frame's box is the wider one.
FrameSequence standingThenFootOut() {
    Frame out = standingFrame();
    out.limbs[FEETR].angleXY = 3.14159265f;
    out.limbs[FEETR].angleZX = 0.0f;
    out.limbs[FEETR].length = 2.0f;
    FrameSequence sequence;
    sequence.assignAll({standingFrame(), out});
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

TEST(EditorSceneViewTest, TheWallsAreAroundTheCurrentFrameWhileEditing) {
    const FrameSequence document = standingThenFootOut();
    const struct {
        const char* what;
        std::int32_t current;
        bool wide;   // the box reaches past x -2 - 1.5
    } cases[] = {
        {"frame 0", 0, false},
        {"frame 1", 1, true},
    };
    for (const auto& c : cases) {
        EditorState state;
        state.reset(nullptr);
        state.currentFrame = c.current;
        const SceneView view = sceneViewOf(state, document);
        ASSERT_TRUE(view.showEnvironment) << c.what;
        EXPECT_EQ(view.environment.min.x < -3.4f, c.wide) << c.what << ": " << view.environment.min.x;
        // The standing figure's shoulders and hips lie within x +-0.3.
        EXPECT_GT(view.environment.max.x, 1.5f) << c.what;
        EXPECT_LT(view.environment.max.x, 2.0f) << c.what;
    }
}

// The drawing only knows 1 to 5 onion frames; a state outside them (one
// never reset) draws the nearest.
TEST(EditorSceneViewTest, TheViewShowsTheHeadAndOnionFramesAsTheStateSays) {
    const FrameSequence document = standingThenFootOut();
    const struct {
        std::int32_t seeThroughHead, onionFrames;
        bool seeThrough;
        std::int32_t frames;
    } cases[] = {{0, 1, false, 1}, {1, 3, true, 3}, {1, 5, true, 5}, {0, 0, false, 1}, {0, 9, false, 5}};
    for (const auto& c : cases) {
        EditorState state;
        state.reset(nullptr);
        state.seeThroughHead = c.seeThroughHead;
        state.onionFrames = c.onionFrames;
        const SceneView view = sceneViewOf(state, document);
        EXPECT_EQ(view.seeThroughHead, c.seeThrough) << c.seeThroughHead;
        EXPECT_EQ(view.onionFrames, c.frames) << c.onionFrames;
    }
}

}  // namespace
