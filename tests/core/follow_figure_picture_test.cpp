// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/editor_scene_view.h"
#include "window_fixture.h"

#include "preview/scene_figures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

struct Rgb {
    int red, green, blue;
};

// The pixel at (x, y) from the top left corner, as the pointer counts.
Rgb pixelAt(int x, int y) {
    glFinish();
    unsigned char rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, previewSurface->h - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// The root's handle, green at its centre.
bool isHandle(const Rgb& c) { return c.red < 60 && c.green > 110 && c.blue < 110; }
bool isWhite(const Rgb& c) { return c.red > 250 && c.green > 250 && c.blue > 250; }

// The real preview showing two standing figures; the second, which is
// selected, walks off to the side and up between frame 0 and frame 1 and
// turns; the first stands aside, clear of the centre.
class FollowFigurePictureTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (int i = 0; i < 3; ++i) session.scene.append(standingFrame());
        session.scene.rebuildHierarchy(kLimbParents);
        startEditingDocument("walk.zscene");
        ASSERT_EQ(session.scene.addCopyOf(0), 1);
        for (std::int32_t i = 0; i < 3; ++i) session.scene.setPlacement(0, i, {-3.5f, 0.0f, 0.0f, 0.0f});
        session.scene.setPlacement(1, 0, {1.5f, 0.0f, 0.0f, 0.0f});
        session.scene.setPlacement(1, 1, {-1.0f, 0.6f, -2.0f, 1.2f});
        session.scene.setPlacement(1, 2, {-1.0f, 0.6f, -2.0f, 1.2f});
        EditorState& state = session.state;
        state.selectedFigure = 1;
        state.showHandles = 1;
        state.showEnvironment = 0;
        state.yaw = 30.0f;
        state.pitch = 15.0f;
        state.cameraDistance = 6.0f;
    }
    static int centreX() { return previewSurface->w / 2; }
    static int centreY() { return previewSurface->h / 2; }
};

// With Follow Figure the selected figure's root, marked by its handle, is
// at the centre of the picture in both frames, wherever they place it;
// without, it is not.
TEST_F(FollowFigurePictureTest, TheRootStaysAtTheCentreWhileEditing) {
    for (const std::int32_t frame : {0, 1}) {
        SCOPED_TRACE(frame);
        session.state.currentFrame = frame;
        session.state.followFigure = 1;
        drawPicture();
        for (const int dx : {-1, 0}) {
            for (const int dy : {-1, 0}) {
                const Rgb c = pixelAt(centreX() + dx, centreY() + dy);
                EXPECT_TRUE(isHandle(c)) << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
            }
        }
        session.state.followFigure = 0;
        drawPicture();
        EXPECT_FALSE(isHandle(pixelAt(centreX(), centreY())));
    }
}

// While playing, the camera follows the root as it is blended: the torso
// rises from the centre of the picture.
TEST_F(FollowFigurePictureTest, TheBlendedRootStaysAtTheCentreWhilePlaying) {
    session.scene.prepareBlend(0);
    EditorState& state = session.state;
    state.playing = 1;
    state.yaw = 0.0f;
    state.pitch = 0.0f;
    for (const float t : {0.0f, 0.5f}) {
        SCOPED_TRACE(t);
        for (const std::int32_t follow : {1, 0}) {
            state.followFigure = follow;
            PlayedScene played;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawSceneBlended(playedSceneViewOf(state, session.scene, 0, t), session.scene, 1, 0, t, played);
            // A third of the way up the torso, straight above the root.
            EXPECT_EQ(!isWhite(pixelAt(centreX(), centreY() - 40)), follow == 1) << "follow " << follow;
        }
    }
}

}  // namespace
