// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/motion_overlay.h"

#include "preview/scene.h"
#include "preview_fixture.h"

#include "anim/easing.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"
#include "anim/placement_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const float kPi = std::acos(-1.0f);

// Standing, then the same with the right arm held out to the figure's right.
FrameSequence standingThenArmOut() {
    Frame out = standingFrame();
    const float now = out.limbs[ARMUPR].angleXY;
    adjustLimb(out, ARMUPR, -kPi - now, 0.0f, 0.0f, 0.0f, 1);
    FrameSequence sequence;
    sequence.assignAll({standingFrame(), out});
    return sequence;
}

bool isTinted(const Rgb& c) { return c.green > c.red + 40 && c.green > 150 && c.blue < c.green; }
bool isViolet(const Rgb& c) { return c.blue > c.green + 60 && c.red > c.green + 20; }
// The long way's dark orange: red well above green, green well above blue.
bool isWarning(const Rgb& c) { return c.red > 150 && c.green > c.blue + 40 && c.red > c.green + 50 && c.blue < 80; }

// Some pixel within one of `p` passes `test`: a thin smooth line may fall
// between two pixel centres.
bool near(const Picture& picture, const ScreenPoint& p, bool (*test)(const Rgb&)) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (test(picture.at(p.x + dx, p.y + dy))) return true;
        }
    }
    return false;
}

class MotionOverlayTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        fillEasingTable();
        view = startingView();
        view.selectedLimb = NECK;
    }

    Picture editingPicture(FrameSequence& sequence, std::int32_t current) {
        clearLikeTheTick();
        drawOnionSkin(view, sequence, current, 1);
        return Picture::read();
    }

    ScreenPoint onScreen(const Vec3& p) const { return project(view, view.cameraDistance, p); }

    // Halfway along the held-out arm of frame `index`, where the standing
    // figure shows nothing.
    ScreenPoint armOutMiddle(FrameSequence& sequence, std::int32_t index = 1) {
        sequence.solveFrame(index);
        const Frame& out = sequence.frameAt(index);
        const Vec3 a = out.limbs[TORSO].position;
        const Vec3 b = out.limbs[ARMUPR].position;
        return onScreen({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
    }

    SceneView view;
};

// Off, the following frame and its transition leave no trace: the picture
// is the plain editing view's, bit for bit, whatever comes next.
TEST_F(MotionOverlayTest, BothOffDrawExactlyTheEditingView) {
    FrameSequence alone;
    alone.assignAll({standingFrame(), standingFrame()});
    FrameSequence followed = standingThenArmOut();
    view.selectedLimb = ARMUPR;
    const Picture plain = editingPicture(alone, 0);
    const Picture before = editingPicture(followed, 0);
    EXPECT_TRUE(plain.rgb == before.rgb);

    view.showNextFrame = true;
    view.showMotionPath = true;
    EXPECT_FALSE(editingPicture(followed, 0).rgb == plain.rgb);
    view.showNextFrame = false;
    view.showMotionPath = false;
    EXPECT_TRUE(editingPicture(followed, 0).rgb == plain.rgb);
}

TEST_F(MotionOverlayTest, NextFrameIsAFaintTintedFigure) {
    FrameSequence sequence = standingThenArmOut();
    const ScreenPoint arm = armOutMiddle(sequence);
    EXPECT_TRUE(pixelIs(isWhite, "white", editingPicture(sequence, 0).at(arm.x, arm.y)));
    view.showNextFrame = true;
    EXPECT_TRUE(pixelIs(isTinted, "the next frame's tint", editingPicture(sequence, 0).at(arm.x, arm.y)));
    // Faint as the onion skin: gone at an opacity that hides the earlier frame.
    view.onionOpacity = 0.5f;
    EXPECT_TRUE(pixelIs(isWhite, "white", editingPicture(sequence, 0).at(arm.x, arm.y)));
}

// Playback loops, so the frame after the last is frame 0.
TEST_F(MotionOverlayTest, AfterTheLastFrameComesFrameZero) {
    FrameSequence sequence = standingThenArmOut();
    const Frame out = sequence.frameAt(1);
    sequence.assignAll({out, standingFrame(), standingFrame()});
    const ScreenPoint arm = armOutMiddle(sequence, 0);
    view.showNextFrame = true;
    EXPECT_TRUE(pixelIs(isTinted, "frame 0's tint", editingPicture(sequence, 2).at(arm.x, arm.y)));
}

TEST_F(MotionOverlayTest, MotionPathRunsThroughTheSelectedEndsWay) {
    FrameSequence sequence = standingThenArmOut();
    view.selectedLimb = ARMDOWNR;
    view.showMotionPath = true;
    const MotionPath path = motionPath(sequence, 0, ARMDOWNR);
    const Picture picture = editingPicture(sequence, 0);
    for (const int i : {kMotionPathSegments / 4, kMotionPathSegments / 2, 3 * kMotionPathSegments / 4}) {
        EXPECT_TRUE(near(picture, onScreen(path.line[i]), isViolet)) << "point " << i;
    }
    // The marks cross the line: a few pixels beside a mark's point, across
    // the path, is violet too, and a plain spot beside the figure is not.
    const ScreenPoint tick = onScreen(path.ticks[kMotionPathTicks / 2]);
    const ScreenPoint ahead = onScreen(path.line[kMotionPathSegments / 2 + 1]);
    const double dx = ahead.x - tick.x;
    const double dy = ahead.y - tick.y;
    const double length = std::hypot(dx, dy);
    ASSERT_GT(length, 0.0);
    const ScreenPoint beside{int(std::lround(tick.x - dy / length * 3.5)), int(std::lround(tick.y + dx / length * 3.5))};
    EXPECT_TRUE(near(picture, beside, isViolet));
    EXPECT_FALSE(near(picture, {tick.x - int(dy / length * 12), tick.y + int(dx / length * 12)}, isViolet));
}

// The arm: down, then typed up and out as 1350, sweeps across the
// body the long way, and the whole path says so; typed as -2250, the same
// pose turns the short way and the path is the plain violet again.
TEST_F(MotionOverlayTest, AStretchThatTurnsTheLongWayIsDrawnInTheWarningColour) {
    const double tenth = std::acos(-1.0) / 1800.0;
    view.selectedLimb = ARMDOWNR;
    view.showMotionPath = true;
    for (const double upAndOut : {1350.0, -2250.0}) {
        SCOPED_TRACE(upAndOut);
        Frame down = standingFrame();
        Frame up = standingFrame();
        adjustLimb(down, ARMUPR, float(-900 * tenth) - down.limbs[ARMUPR].angleXY, 0.0f, 0.0f, 0.0f, 1);
        adjustLimb(up, ARMUPR, float(upAndOut * tenth) - up.limbs[ARMUPR].angleXY, 0.0f, 0.0f, 0.0f, 1);
        FrameSequence sequence;
        sequence.assignAll({down, up});
        const MotionPath path = motionPath(sequence, 0, ARMDOWNR);
        EXPECT_EQ(path.turnsLong, upAndOut > 0.0);
        const Picture picture = editingPicture(sequence, 0);
        for (const int i : {kMotionPathSegments / 4, kMotionPathSegments / 2, 3 * kMotionPathSegments / 4}) {
            const ScreenPoint p = onScreen(path.line[i]);
            EXPECT_EQ(near(picture, p, isWarning), upAndOut > 0.0) << "point " << i;
            EXPECT_EQ(near(picture, p, isViolet), upAndOut < 0.0) << "point " << i;
        }
    }
}

// A figure that turns about itself the long way: every limb's path is the
// long way round, though no limb turns so within the figure.
TEST_F(MotionOverlayTest, AFacingThatTurnsTheLongWayMakesThePathAWarning) {
    FrameSequence sequence = standingThenArmOut();
    view.selectedLimb = ARMDOWNR;
    view.showMotionPath = true;
    for (const float facing : {2.0f, 4.0f}) {
        SCOPED_TRACE(facing);
        PlacementList placements(2);
        placements[1].facing = facing;
        clearLikeTheTick();
        const float black[3] = {0.0f, 0.0f, 0.0f};
        drawPlacedOnionSkin(view, sequence, &placements, black, 0, 1, true);
        const Picture picture = Picture::read();
        int warning = 0, violet = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                warning += isWarning(picture.at(x, y)) ? 1 : 0;
                violet += isViolet(picture.at(x, y)) ? 1 : 0;
            }
        }
        if (facing > 3.2f) {
            EXPECT_GT(warning, 100);
            EXPECT_EQ(violet, 0);
        } else {
            EXPECT_EQ(warning, 0);
            EXPECT_GT(violet, 100);
        }
    }
}

}  // namespace
