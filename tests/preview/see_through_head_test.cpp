// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/scene.h"
#include "preview_fixture.h"

#include "anim/frame_sequence.h"
#include "pose/rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kPi = std::acos(-1.0f);

// A figure facing the camera, torso up to (0, 1), neck to (0, 1.5), the head
// around (0, 1.9). Its right upper arm goes 0.6 straight towards the camera
// (`towards` 1) or away from it (-1), and the forearm from there 1 up: seen
// from the front it crosses the head in front of it or behind it.
Frame armBesideTheHead(float towards) {
    Frame frame;
    const auto set = [&frame](LimbId limb, float angleXY, float angleZX, float length) {
        frame.limbs[limb].angleXY = angleXY;
        frame.limbs[limb].angleZX = angleZX;
        frame.limbs[limb].length = length;
    };
    set(TORSO, kPi / 2, 0.0f, 1.0f);
    set(WAIST, -kPi / 2, 0.0f, 1.0f);
    set(NECK, kPi / 2, 0.0f, 0.5f);
    set(ARMUPL, kPi, 0.0f, 1.0f);
    set(ARMDOWNL, -kPi / 2, 0.0f, 1.0f);
    set(LEGUPR, -kPi / 4, 0.0f, 1.0f);
    set(LEGUPL, -3 * kPi / 4, 0.0f, 1.0f);
    set(ARMUPR, 0.0f, -towards * kPi / 2, 0.6f);
    set(ARMDOWNR, kPi / 2, 0.0f, 1.0f);
    FrameSequence sequence;
    sequence.assignAll({frame});
    sequence.rebuildHierarchy(kLimbParents);
    sequence.solveFrame(0);
    return sequence.frameAt(0);
}

class SeeThroughHeadTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        view = startingView();
        view.selectedLimb = ARMDOWNR;  // red against the black head
    }

    Picture picture(const Frame& frame, bool seeThrough) {
        clearLikeTheTick();
        view.seeThroughHead = seeThrough;
        drawFigure(view, frame, 0.0f, 0.0f, 0.0f, 1.0f);
        return Picture::read();
    }

    Rgb at(const Picture& picture, const Vec3& p) const {
        const ScreenPoint s = project(view, view.cameraDistance, p);
        return picture.at(s.x, s.y);
    }

    SceneView view;
};

bool isVeiledRed(const Rgb& c) { return c.red > 140 && c.red < 220 && c.green < 40 && c.blue < 40; }
bool isVeil(const Rgb& c) { return isGrey(c, 178, 8); }

TEST_F(SeeThroughHeadTest, AForearmBehindTheHeadShowsThroughItOnlyWhenSeeThrough) {
    const Frame frame = armBesideTheHead(-1.0f);
    ASSERT_NEAR(frame.limbs[ARMDOWNR].position.z, -0.6f, 1e-5f);
    // On the forearm, inside the head's outline as the camera sees it.
    const Vec3 onForearm{0.0f, 1.9f, -0.6f};
    const Vec3 headOnly{-0.2f, 2.05f, 0.0f};

    const Picture solid = picture(frame, false);
    EXPECT_TRUE(pixelIs(isDark, "the solid head over the forearm", at(solid, onForearm)));
    EXPECT_TRUE(pixelIs(isDark, "the solid head", at(solid, headOnly)));

    const Picture veiled = picture(frame, true);
    EXPECT_TRUE(pixelIs(isVeiledRed, "the forearm through the head", at(veiled, onForearm)));
    EXPECT_TRUE(pixelIs(isVeil, "one layer of the head's veil", at(veiled, headOnly)));
    // The rest of the figure is as it was.
    EXPECT_TRUE(pixelIs(isDark, "the left arm", at(veiled, {-0.5f, 1.0f, 0.0f})));
}

TEST_F(SeeThroughHeadTest, AForearmInFrontOfTheHeadIsDrawnOverTheVeil) {
    const Frame frame = armBesideTheHead(1.0f);
    ASSERT_NEAR(frame.limbs[ARMDOWNR].position.z, 0.6f, 1e-5f);
    const Vec3 onForearm{0.0f, 1.9f, 0.6f};
    EXPECT_TRUE(pixelIs(isDark, "the solid head over everything", at(picture(frame, false), onForearm)));
    EXPECT_TRUE(pixelIs(isRed, "the forearm in front, unveiled", at(picture(frame, true), onForearm)));
}

// A figure already faint (an onion frame) keeps its veil as faint.
TEST_F(SeeThroughHeadTest, TheVeilFadesWithTheFigure) {
    const Frame frame = armBesideTheHead(-1.0f);
    view.seeThroughHead = true;
    clearLikeTheTick();
    drawFigure(view, frame, 0.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_TRUE(isGrey(at(Picture::read(), {-0.2f, 2.05f, 0.0f}), 217, 8));
}

}  // namespace
