// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/onion_fade.h"
#include "preview/scene.h"
#include "preview_fixture.h"

#include "anim/frame_list.h"
#include "anim/frame_sequence.h"
#include "pose/kinematics.h"
#include "pose/rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const float kPi = std::acos(-1.0f);

// Five frames of a flat figure facing the camera (torso up from the origin
// to (0, 1), left arm out, legs apart) whose straight right arm, 2 long,
// points from the shoulder at (0, 1) at 75, 50, 25, 0 and -25 degrees: no
// two frames' right arms cross away from the shoulder.
const float kArmDegrees[] = {75.0f, 50.0f, 25.0f, 0.0f, -25.0f};

Frame armAt(float degrees) {
    Frame frame;
    const auto set = [&frame](LimbId limb, float angleXY, float length) {
        frame.limbs[limb].angleXY = angleXY;
        frame.limbs[limb].length = length;
    };
    set(TORSO, kPi / 2, 1.0f);
    set(WAIST, -kPi / 2, 1.0f);
    set(NECK, kPi / 2, 0.5f);
    set(ARMUPL, kPi, 1.0f);
    set(ARMDOWNL, -kPi / 2, 1.0f);
    set(LEGUPR, -kPi / 4, 1.0f);
    set(LEGUPL, -3 * kPi / 4, 1.0f);
    set(LEGDOWNR, -kPi / 2, 1.0f);
    set(LEGDOWNL, -kPi / 2, 1.0f);
    set(FEETR, 0.0f, 0.5f);
    set(FEETL, kPi, 0.5f);
    const float arm = degrees * kPi / 180.0f;
    set(ARMUPR, arm, 1.0f);
    set(ARMDOWNR, arm, 1.0f);
    frame.interval = 500;
    frame.frequency = 1;
    return frame;
}

FrameSequence fanOfArms() {
    FrameList frames;
    for (const float degrees : kArmDegrees) frames.push_back(armAt(degrees));
    FrameSequence sequence;
    sequence.assignAll(frames);
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

// Three quarters along the right arm of frame `index`, where no other frame
// draws (nearer the shoulder, the steepest arm runs under the head).
Vec3 armPoint(std::int32_t index) {
    const float arm = kArmDegrees[index] * kPi / 180.0f;
    return {1.5f * std::cos(arm), 1.0f + 1.5f * std::sin(arm), 0.0f};
}

Frame solved(const FrameSequence& sequence, std::int32_t index) {
    Frame pose = sequence.frameAt(index);
    solvePose(pose);
    return pose;
}

// The share of the figure's colour in a pixel over white: 0 white, 1 the
// colour itself.
double strengthOver(const Rgb& c, const float (&colour)[3]) {
    const double channels[3] = {double(c.red), double(c.green), double(c.blue)};
    double strongest = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double range = 255.0 * (1.0 - double(colour[k]));
        if (range > 100.0) strongest = std::max(strongest, (255.0 - channels[k]) / range);
    }
    return strongest;
}

constexpr float kBlack[3] = {0.0f, 0.0f, 0.0f};
constexpr float kNextTint[3] = {0.0f, 0.55f, 0.35f};

class OnionFramesTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        view = startingView();
        view.selectedLimb = WAIST;
    }

    Picture onionPicture(std::int32_t current, std::int32_t frames) {
        clearLikeTheTick();
        view.onionFrames = frames;
        drawOnionSkin(view, sequence, current, frames);
        return Picture::read();
    }

    double strength(const Picture& picture, std::int32_t index, const float (&colour)[3]) const {
        const ScreenPoint s = project(view, view.cameraDistance, armPoint(index));
        return strengthOver(picture.at(s.x, s.y), colour);
    }

    FrameSequence sequence = fanOfArms();
    SceneView view;
};

// One onion frame is the picture the editor always drew: the walls, the
// green next frame, the current frame opaque and the earlier one at
// 1 - 1 / (2 * opacity), drawn here one by one; the frames farther away
// leave no trace.
TEST_F(OnionFramesTest, OneOnionFrameIsTheLoneOnionSkinPixelForPixel) {
    const struct {
        float opacity;
        float nearest;
        std::int32_t current;
        bool next;
    } cases[] = {
        {1.0f, 0.5f, 2, true}, {2.0f, 0.75f, 2, true}, {4.0f, 0.875f, 3, false},
        {1.0f, 0.5f, 4, true},  // the next frame is frame 0
        {2.0f, 0.75f, 0, true},  // no earlier frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << " frame " << c.current);
        view.onionOpacity = c.opacity;
        view.showNextFrame = c.next;
        view.showEnvironment = true;
        view.environment = environmentOf(sequence, c.current);

        clearLikeTheTick();
        drawEnvironment(view);
        if (c.next) drawFigure(view, solved(sequence, (c.current + 1) % 5), 0.0f, 0.55f, 0.35f, c.nearest);
        drawFigure(view, solved(sequence, c.current), 0.0f, 0.0f, 0.0f, 1.0f);
        if (c.current > 0) drawFigure(view, solved(sequence, c.current - 1), 0.0f, 0.0f, 0.0f, c.nearest);
        const Picture expected = Picture::read();

        const Picture shown = onionPicture(c.current, 1);
        EXPECT_TRUE(shown.rgb == expected.rgb);
    }
}

TEST_F(OnionFramesTest, ThreeEarlierFramesFadeWithTheirDistance) {
    const Picture picture = onionPicture(3, 3);
    EXPECT_GT(strength(picture, 3, kBlack), 0.97);
    const double expected[] = {1.0 / 6.0, 1.0 / 3.0, 1.0 / 2.0};
    for (std::int32_t index = 0; index < 3; ++index) {
        EXPECT_NEAR(strength(picture, index, kBlack), expected[index], 0.03) << "frame " << index;
    }
    EXPECT_LT(strength(picture, 4, kBlack), 0.02) << "a frame after the current one";
}

TEST_F(OnionFramesTest, EarlierFramesStopAtTheFirstFrame) {
    const Picture picture = onionPicture(1, 3);
    EXPECT_NEAR(strength(picture, 0, kBlack), 0.5, 0.03);
    for (const std::int32_t index : {2, 3, 4}) {
        EXPECT_LT(strength(picture, index, kBlack), 0.02) << "frame " << index;
    }
}

TEST_F(OnionFramesTest, NextFramesFadeTheSameWayAndWrapToTheFirstFrame) {
    view.showNextFrame = true;
    const struct {
        std::int32_t current;
        std::int32_t frames;
        std::int32_t nextFrames[3];  // nearest first
        double nextStrengths[3];
    } cases[] = {
        {1, 3, {2, 3, 4}, {1.0 / 2.0, 1.0 / 3.0, 1.0 / 6.0}},
        {4, 2, {0, 1, -1}, {1.0 / 2.0, 1.0 / 4.0, 0.0}},  // the earlier frames are 3 and 2
        {2, 2, {3, 4, -1}, {1.0 / 2.0, 1.0 / 4.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.current << ", " << c.frames << " onion frames");
        const Picture picture = onionPicture(c.current, c.frames);
        for (int k = 0; k < 3; ++k) {
            if (c.nextFrames[k] < 0) continue;
            EXPECT_NEAR(strength(picture, c.nextFrames[k], kNextTint), c.nextStrengths[k], 0.04)
                << "frame " << c.nextFrames[k];
        }
    }
}

// Five onion frames in an animation of five, at its first frame: the four
// others once each after it, never the current frame over itself.
TEST_F(OnionFramesTest, NextFramesNeverComeRoundToTheCurrentFrame) {
    view.showNextFrame = true;
    const Picture picture = onionPicture(0, 5);
    EXPECT_GT(strength(picture, 0, kBlack), 0.97);
    const ScreenPoint s = project(view, view.cameraDistance, armPoint(0));
    EXPECT_TRUE(pixelIs(isDark, "the current frame on top", picture.at(s.x, s.y)));
    for (std::int32_t index = 1; index < 5; ++index) {
        EXPECT_NEAR(strength(picture, index, kNextTint), double(6 - index) / 10.0, 0.04) << "frame " << index;
    }
}

TEST(OnionFadeTest, StrengthFallsInEqualPartsFromTheLoneOnionFrames) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float opacity;
        std::int32_t step, frames;
        float alpha;
    } cases[] = {
        {1.0f, 1, 1, 0.5f},     {1.0f, 1, 3, 0.5f},        {1.0f, 2, 3, 1.0f / 3.0f}, {1.0f, 3, 3, 1.0f / 6.0f},
        {2.0f, 1, 5, 0.75f},    {2.0f, 5, 5, 0.15f},       {2.0f, 4, 5, 0.3f},        {4.0f, 2, 2, 0.4375f},
        {1.0f, 4, 3, 0.0f},     {1.0f, 0, 3, 0.0f},        // no such step
        {1.0f, 6, 9, 0.0f},     {1.0f, 1, 0, 0.5f},        // frames clamped to 1 to 5
        {0.5f, 1, 1, 0.0f},     {0.0f, 2, 2, 0.0f},        {kNaN, 1, 2, 0.0f},
        {-1.0f, 1, 2, 1.0f},    {-1.0f, 2, 2, 0.5f},       // a growing alpha is held at 1
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(onionAlpha(c.opacity, c.step, c.frames), c.alpha)
            << "opacity " << c.opacity << ", step " << c.step << " of " << c.frames;
    }
}

// The nearest frame keeps the lone onion frame's alpha to the bit.
TEST(OnionFadeTest, NearestFrameHasTheLoneOnionFramesAlphaExactly) {
    for (const float opacity : {0.7f, 1.0f, 1.3f, 2.9f, 100.0f}) {
        const float lone = static_cast<float>(1.0 - double(static_cast<float>(1.0 / double(float(2.0 * opacity)))));
        for (std::int32_t frames = 1; frames <= 5; ++frames) {
            EXPECT_EQ(onionAlpha(opacity, 1, frames), lone) << "opacity " << opacity << ", " << frames;
        }
    }
}

TEST(OnionFadeTest, FramesAfterWrapButNeverReachTheCurrentFrame) {
    const struct {
        std::int32_t frames, count, after;
    } cases[] = {
        {1, 1, 1}, {3, 1, 1}, {1, 5, 1}, {3, 5, 3}, {5, 5, 4}, {5, 6, 5}, {5, 100, 5},
        {2, 2, 1}, {7, 100, 5}, {0, 100, 1}, {3, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(onionFramesAfter(c.frames, c.count), c.after) << c.frames << " of " << c.count;
    }
}

}  // namespace
