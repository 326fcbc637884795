// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor_scene_view.h"

#include "preview/preview_fixture.h"
#include "preview/scene_figures.h"

#include "pose/standing_pose.h"

#include <gtest/gtest.h>

namespace {

// Two standing figures; the second, which is selected, walks off to the
// side and up between frame 0 and frame 1 and turns; the first stands aside.
Scene walkingAway() {
    FrameSequence poses;
    poses.assignAll({standingFrame(), standingFrame(), standingFrame()});
    Scene scene = Scene::ofSequence(poses);
    scene.rebuildHierarchy(kLimbParents);
    EXPECT_EQ(scene.addCopyOf(0), 1);
    // The first stays clear of the centre.
    for (std::int32_t i = 0; i < 3; ++i) scene.setPlacement(0, i, {-3.5f, 0.0f, 0.0f, 0.0f});
    scene.setPlacement(1, 0, {1.5f, 0.0f, 0.0f, 0.0f});
    scene.setPlacement(1, 1, {-1.0f, 0.6f, -2.0f, 1.2f});
    scene.setPlacement(1, 2, {-1.0f, 0.6f, -2.0f, 1.2f});
    return scene;
}

bool isHandle(const Rgb& c) { return c.red < 80 && c.green < 120 && c.blue > 180; }

class FollowFigurePictureTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        state.reset(&scene);
        state.selectedFigure = 1;
        state.showHandles = 1;
        state.showEnvironment = 0;
        state.yaw = 30.0f;
        state.pitch = 15.0f;
        state.cameraDistance = 6.0f;
    }

    Picture editingPicture() {
        clearLikeTheTick();
        drawSceneOnionSkin(sceneViewOf(state, scene), scene, state.selectedFigure, state.currentFrame, 1);
        return Picture::read();
    }

    Scene scene = walkingAway();
    EditorState state;
};

// With Follow Figure the selected figure's root, marked by its handle, is
// at the centre of the picture in both frames, wherever they place it;
// without, it is not.
TEST_F(FollowFigurePictureTest, TheRootStaysAtTheCentreWhileEditing) {
    for (const std::int32_t frame : {0, 1}) {
        SCOPED_TRACE(frame);
        state.currentFrame = frame;
        state.followFigure = 1;
        const Picture followed = editingPicture();
        for (const ScreenPoint p : {ScreenPoint{399, 299}, ScreenPoint{400, 300}, ScreenPoint{399, 300}}) {
            EXPECT_TRUE(pixelIs(isHandle, "the root's handle", followed.at(p.x, p.y)));
        }
        state.followFigure = 0;
        EXPECT_FALSE(isHandle(editingPicture().at(400, 300)));
    }
}

// While playing, the camera follows the root as it is blended: the torso
// rises from the centre of the picture.
TEST_F(FollowFigurePictureTest, TheBlendedRootStaysAtTheCentreWhilePlaying) {
    scene.prepareBlend(0);
    state.playing = 1;
    state.yaw = 0.0f;
    state.pitch = 0.0f;
    for (const float t : {0.0f, 0.5f}) {
        SCOPED_TRACE(t);
        for (const std::int32_t follow : {1, 0}) {
            state.followFigure = follow;
            PlayedScene played;
            clearLikeTheTick();
            drawSceneBlended(playedSceneViewOf(state, scene, 0, t), scene, 1, 0, t, played);
            const Picture picture = Picture::read();
            // A third of the way up the torso, straight above the root.
            const Rgb torso = picture.at(400, 300 + 40);
            EXPECT_EQ(!isWhite(torso), follow == 1) << "follow " << follow;
        }
    }
}

}  // namespace
