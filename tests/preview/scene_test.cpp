// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/scene.h"

#include "preview/head_sphere.h"
#include "preview_fixture.h"

#include "anim/easing.h"
#include "anim/frame_sequence.h"
#include "pose/rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

const float kPi = std::acos(-1.0f);

struct LimbPose {
    LimbId limb;
    float angleXY;  // turn of +x about z
    float angleZX;  // then about y
    float length;
};

// A flat figure facing the camera: torso and neck up from the origin, arms out
// along x with the forearms hanging, legs spread at 45 degrees, feet out.
// Joints: TORSO (0, 1), WAIST (0, -1), NECK (0, 1.5), hands (+-1, 0),
// feet from (+-0.71, -2.71) out to x +-1.21; z is 0 everywhere.
Frame figure(std::initializer_list<LimbPose> changes = {}) {
    const LimbPose standard[] = {
        {TORSO, kPi / 2, 0, 1.0f},          {WAIST, -kPi / 2, 0, 1.0f},
        {NECK, kPi / 2, 0, 0.5f},           {ARMUPR, 0, 0, 1.0f},
        {ARMUPL, kPi, 0, 1.0f},             {LEGUPR, -kPi / 4, 0, 1.0f},
        {LEGUPL, -3 * kPi / 4, 0, 1.0f},    {ARMDOWNR, -kPi / 2, 0, 1.0f},
        {ARMDOWNL, -kPi / 2, 0, 1.0f},      {LEGDOWNR, -kPi / 2, 0, 1.0f},
        {LEGDOWNL, -kPi / 2, 0, 1.0f},      {FEETR, 0, 0, 0.5f},
        {FEETL, kPi, 0, 0.5f},
    };
    Frame frame;
    const auto apply = [&frame](const LimbPose& pose) {
        Limb& limb = frame.limbs[pose.limb];
        limb.angleXY = pose.angleXY;
        limb.angleZX = pose.angleZX;
        limb.length = pose.length;
    };
    for (const LimbPose& pose : standard) apply(pose);
    for (const LimbPose& pose : changes) apply(pose);
    frame.interval = 500;
    frame.frequency = 1;
    return frame;
}

// The standard figure with its right upper arm raised to 45 degrees; the
// forearm hangs from (0.71, 1.71).
Frame raisedArm() { return figure({{ARMUPR, kPi / 4, 0, 1.0f}}); }

FrameSequence sequenceOf(std::initializer_list<Frame> frames) {
    FrameSequence sequence;
    sequence.assignAll(frames);
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

Vec3 midpoint(const Frame& frame, std::int32_t limb) {
    const Vec3& a = frame.limbs[limb].position;
    const Vec3& b = frame.limbs[frame.limbs[limb].parent].position;
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

Vec3 along(const Vec3& from, const Vec3& direction, float distance) {
    return {from.x + direction.x * distance, from.y + direction.y * distance,
            from.z + direction.z * distance};
}

class SceneTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        clearLikeTheTick();
    }

    // The editing view as the tick draws it.
    void drawEditing(FrameSequence& sequence, std::int32_t current) {
        view.environment = environmentOf(sequence, current);
        drawOnionSkin(view, sequence, current, 1);
        solveEvery(sequence);
    }

    Rgb figurePixel(const Picture& picture, const Vec3& p) const {
        const ScreenPoint s = project(view, 4.0, p);
        return picture.at(s.x, s.y);
    }
    Rgb environmentPixel(const Picture& picture, const Vec3& p) const {
        const ScreenPoint s = project(view, 5.0, p);
        return picture.at(s.x, s.y);
    }

    SceneView view = startingView();
};

TEST_F(SceneTest, FigureIsBlackWhereItsJointsAreWithSelectedLimbRed) {
    FrameSequence sequence = sequenceOf({figure()});
    view.selectedLimb = ARMUPR;
    drawEditing(sequence, 0);
    const Picture picture = Picture::read();

    const Frame& frame = sequence.frameAt(0);
    ASSERT_NEAR(frame.limbs[ARMUPR].position.x, 1.0f, 1e-5f);
    ASSERT_NEAR(frame.limbs[ARMUPR].position.y, 1.0f, 1e-5f);
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        const Rgb c = figurePixel(picture, midpoint(frame, limb));
        if (limb == ARMUPR) {
            EXPECT_TRUE(pixelIs(isRed, "red", c)) << kLimbNames[limb];
        } else {
            EXPECT_TRUE(pixelIs(isDark, "black", c)) << kLimbNames[limb];
        }
    }
    EXPECT_TRUE(pixelIs(isWhite, "white", figurePixel(picture, {0.5f, 0.5f, 0.0f})));
    EXPECT_TRUE(pixelIs(isWhite, "white", figurePixel(picture, {-0.5f, -0.3f, 0.0f})));
    EXPECT_TRUE(pixelIs(isWhite, "white", picture.at(5, 5)));
}

TEST_F(SceneTest, HeadSitsBeyondTheNeckInTheFigureColour) {
    // The neck leans 45 degrees to the right, so both components of the head
    // offset are seen.
    const Vec3 up{0.70710678f, 0.70710678f, 0.0f};
    const Vec3 across{-0.70710678f, 0.70710678f, 0.0f};
    // FEETL is drawn last: its red must not carry over to the head.
    for (const std::int32_t selected : {FEETL, NECK}) {
        clearLikeTheTick();
        FrameSequence sequence = sequenceOf({figure({{NECK, kPi / 4, 0, 0.5f}})});
        view.selectedLimb = selected;
        drawEditing(sequence, 0);
        const Picture picture = Picture::read();

        const Vec3 neck = sequence.frameAt(0).limbs[NECK].position;
        const Vec3 centre = along(neck, up, 0.4f);
        for (const Vec3& inside : {centre, along(centre, up, 0.3f), along(centre, across, 0.3f),
                                   along(centre, across, -0.3f)}) {
            EXPECT_TRUE(pixelIs(isDark, "black head", figurePixel(picture, inside)))
                << kLimbNames[selected] << " selected, at " << inside.x << ", " << inside.y;
        }
        EXPECT_TRUE(pixelIs(isWhite, "white", figurePixel(picture, along(centre, up, 0.55f))));
        const Rgb neckColour = figurePixel(picture, midpoint(sequence.frameAt(0), NECK));
        if (selected == NECK) {
            EXPECT_TRUE(pixelIs(isRed, "red neck", neckColour));
        } else {
            EXPECT_TRUE(pixelIs(isDark, "black neck", neckColour));
        }
    }
}

TEST_F(SceneTest, NeckOnTheTorsoPutsTheHeadAtTheNeck) {
    FrameSequence sequence = sequenceOf({figure({{NECK, kPi / 2, 0, 0.0f}})});
    drawEditing(sequence, 0);
    const Picture picture = Picture::read();

    // The head's transform is left loaded: no NaN went into it.
    GLfloat modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    for (GLfloat value : modelView) EXPECT_TRUE(std::isfinite(value));
    EXPECT_FLOAT_EQ(modelView[12], 0.0f);
    EXPECT_FLOAT_EQ(modelView[13], 1.0f);
    EXPECT_FLOAT_EQ(modelView[14], -4.0f);

    EXPECT_TRUE(pixelIs(isDark, "black head", figurePixel(picture, {0.2f, 1.25f, 0.0f})));
    EXPECT_TRUE(pixelIs(isDark, "black head", figurePixel(picture, {-0.2f, 1.25f, 0.0f})));
    EXPECT_TRUE(pixelIs(isWhite, "white", figurePixel(picture, {0.0f, 1.5f, 0.0f})));
}

// Lengths at the float limit, which a file may hold, put the NECK's end at
// infinity; no NaN or infinity may reach GL, and the rest is drawn as ever.
TEST_F(SceneTest, JointsAtInfinityAreLeftOutOfTheDrawing) {
    const float huge = std::numeric_limits<float>::max();
    FrameSequence sequence = sequenceOf({figure({{TORSO, kPi / 2, 0, huge}, {NECK, kPi / 2, 0, huge}})});
    view.showEnvironment = true;
    drawEditing(sequence, 0);
    const Picture picture = Picture::read();

    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLfloat modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    for (GLfloat value : modelView) EXPECT_TRUE(std::isfinite(value));
    const Frame& drawn = sequence.frameAt(0);
    ASSERT_FALSE(std::isfinite(drawn.limbs[NECK].position.y));
    for (LimbId leg : {LEGUPR, LEGDOWNL}) {
        EXPECT_TRUE(pixelIs(isDark, "black leg", figurePixel(picture, midpoint(drawn, leg))));
    }
}

TEST_F(SceneTest, EarlierFrameFadesByTheOnionOpacity) {
    const struct {
        float opacity;
        float alpha;  // of the earlier frame
        int level;    // grey of its raised arm over white
    } cases[] = {
        {1.0f, 0.5f, 128},
        {2.0f, 0.75f, 64},
        {0.5f, 0.0f, 255},
        {0.0f, 0.0f, 255},   // an infinite fade step
        {-1.0f, 1.0f, 0},    // a growing alpha
    };
    for (const auto& c : cases) {
        clearLikeTheTick();
        FrameSequence sequence = sequenceOf({raisedArm(), figure()});
        view.onionOpacity = c.opacity;
        view.selectedLimb = WAIST;
        drawEditing(sequence, 1);
        // The earlier frame's head is drawn last: GL was given its alpha.
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[3], c.alpha) << "opacity " << c.opacity;
        const Picture picture = Picture::read();

        const Rgb earlier = figurePixel(picture, midpoint(sequence.frameAt(0), ARMUPR));
        EXPECT_TRUE(isGrey(earlier, c.level, 4))
            << "opacity " << c.opacity << ": (" << earlier.red << ", " << earlier.green << ", "
            << earlier.blue << ")";
        EXPECT_TRUE(pixelIs(isDark, "opaque current frame",
                            figurePixel(picture, midpoint(sequence.frameAt(1), ARMUPR))))
            << "opacity " << c.opacity;
    }
}

TEST_F(SceneTest, FirstFrameHasNoEarlierFrame) {
    FrameSequence sequence = sequenceOf({raisedArm(), figure()});
    sequence.solveFrame(1);
    drawEditing(sequence, 0);
    const Picture picture = Picture::read();
    EXPECT_TRUE(pixelIs(isDark, "opaque frame 0",
                        figurePixel(picture, midpoint(sequence.frameAt(0), ARMUPR))));
    EXPECT_TRUE(pixelIs(isWhite, "no frame 1",
                        figurePixel(picture, midpoint(sequence.frameAt(1), ARMUPR))));
}

// Points inside the three walls of the standard figure's box, grown from
// x +-1.21, y -2.71 to 1.5, z 0 by 1.5 on every side.
const Vec3 kCeilingPoint{1.5f, 3.0f, 0.0f};
const Vec3 kBackWallPoint{2.2f, -3.5f, -1.5f};
const Vec3 kLeftWallPoint{-2.707f, 0.0f, 0.0f};
// Just right of the back wall, which has no wall beside it.
const Vec3 kBeyondBackWall{2.907f, -3.5f, -1.5f};

TEST_F(SceneTest, EnvironmentWallsOnAndOff) {
    const struct {
        bool show;
        int ceiling, back, left;  // each wall's grey at alpha 0.5 over white
    } cases[] = {
        {true, 166, 191, 242},
        {false, 255, 255, 255},
    };
    for (const auto& c : cases) {
        clearLikeTheTick();
        FrameSequence sequence = sequenceOf({raisedArm(), figure()});
        view.showEnvironment = c.show;
        // Two passes draw the box twice; the second must not darken it.
        drawEditing(sequence, 1);
        const Picture picture = Picture::read();

        const Rgb ceiling = environmentPixel(picture, kCeilingPoint);
        const Rgb back = environmentPixel(picture, kBackWallPoint);
        const Rgb left = environmentPixel(picture, kLeftWallPoint);
        EXPECT_TRUE(isGrey(ceiling, c.ceiling, 3)) << c.show << ": " << ceiling.red;
        EXPECT_TRUE(isGrey(back, c.back, 3)) << c.show << ": " << back.red;
        EXPECT_TRUE(isGrey(left, c.left, 3)) << c.show << ": " << left.red;
        EXPECT_TRUE(pixelIs(isDark, "figure over the walls",
                            figurePixel(picture, midpoint(sequence.frameAt(1), WAIST))));
        EXPECT_TRUE(pixelIs(isWhite, "white beside the box",
                            environmentPixel(picture, kBeyondBackWall)));
        EXPECT_TRUE(pixelIs(isWhite, "white outside the box", picture.at(5, 595)));
    }
}

TEST_F(SceneTest, EnvironmentIsTheCurrentFramesExtentGrown) {
    FrameSequence sequence = sequenceOf({raisedArm(), figure({{FEETR, 0, 0, 2.0f}})});
    view.showEnvironment = true;
    // FEETR reaches x 2.71 in the current frame.
    const EnvironmentBounds box = environmentOf(sequence, 1);
    EXPECT_NEAR(box.max.x, 0.70710678f + 2.0f + 1.5f, 1e-5f);
    EXPECT_NEAR(box.min.x, -1.20710678f - 1.5f, 1e-5f);
    EXPECT_NEAR(box.max.y, 1.5f + 1.5f, 1e-5f);
    EXPECT_NEAR(box.min.y, -2.70710678f - 1.5f, 1e-5f);
    EXPECT_NEAR(box.max.z, 1.5f, 1e-5f);
    EXPECT_NEAR(box.min.z, -1.5f, 1e-5f);
}

TEST_F(SceneTest, PlaybackDrawsTheBlendWithoutWalls) {
    const struct {
        float t;
        int shown;   // the frame whose raised or level arm is drawn
        int hidden;
    } cases[] = {
        {0.0f, 0, 1},
        {1.0f, 1, 0},
    };
    for (const auto& c : cases) {
        clearLikeTheTick();
        FrameSequence sequence = sequenceOf({raisedArm(), figure()});
        sequence.solveFrame(0);
        sequence.solveFrame(1);
        sequence.prepareBlend(0);
        view.showEnvironment = true;
        view.selectedLimb = ARMUPR;
        Frame pose;
        drawBlended(view, sequence, 0, c.t, pose);
        const Picture picture = Picture::read();

        EXPECT_TRUE(pixelIs(isRed, "red selected limb",
                            figurePixel(picture, midpoint(sequence.frameAt(c.shown), ARMUPR))))
            << "t " << c.t;
        EXPECT_TRUE(pixelIs(isWhite, "other pose not drawn",
                            figurePixel(picture, midpoint(sequence.frameAt(c.hidden), ARMUPR))))
            << "t " << c.t;
        EXPECT_TRUE(pixelIs(isDark, "black torso",
                            figurePixel(picture, midpoint(sequence.frameAt(0), TORSO))));
        for (const Vec3& wall : {kCeilingPoint, kBackWallPoint, kLeftWallPoint}) {
            EXPECT_TRUE(pixelIs(isWhite, "no wall", environmentPixel(picture, wall))) << "t " << c.t;
        }
    }
}

TEST_F(SceneTest, CameraTurnsByPitchThenYaw) {
    const struct {
        float yaw, pitch;
    } cases[] = {{0, 0}, {90, 0}, {0, 45}, {40, 60}, {200, 330}, {360, 0}};
    // The left foot points out of the picture plane, so every turn moves it.
    for (const auto& c : cases) {
        clearLikeTheTick();
        FrameSequence sequence = sequenceOf({figure({{FEETL, kPi, kPi / 4, 1.0f}})});
        view.yaw = c.yaw;
        view.pitch = c.pitch;
        view.selectedLimb = FEETL;
        drawEditing(sequence, 0);
        const Picture picture = Picture::read();
        EXPECT_TRUE(pixelIs(isRed, "red foot",
                            figurePixel(picture, midpoint(sequence.frameAt(0), FEETL))))
            << "yaw " << c.yaw << " pitch " << c.pitch;
    }
}

int differingPixels(const Picture& a, const Picture& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        for (std::size_t k = i; k < i + 3; ++k) {
            if (std::abs(int(a.rgb[k]) - int(b.rgb[k])) > 2) {
                ++count;
                break;
            }
        }
    }
    return count;
}

TEST_F(SceneTest, YawOf360LooksLikeYawOf0) {
    FrameSequence sequence = sequenceOf({raisedArm(), figure()});
    view.showEnvironment = true;
    std::vector<Picture> pictures;
    for (const float yaw : {0.0f, 360.0f, 90.0f}) {
        clearLikeTheTick();
        view.yaw = yaw;
        drawEditing(sequence, 1);
        pictures.push_back(Picture::read());
    }
    EXPECT_LT(differingPixels(pictures[0], pictures[1]), 50);
    EXPECT_GT(differingPixels(pictures[0], pictures[2]), 5000);
}

// The document as it lies in memory: every frame and the blend frame.
std::vector<unsigned char> bytesOf(const FrameSequence& sequence) {
    std::vector<unsigned char> bytes;
    const auto add = [&bytes](const Frame& frame) {
        const auto* p = reinterpret_cast<const unsigned char*>(&frame);
        bytes.insert(bytes.end(), p, p + sizeof frame);
    };
    for (std::int32_t i = 0; i < sequence.count(); ++i) add(sequence.frameAt(i));
    add(sequence.blendFrame);
    return bytes;
}

TEST_F(SceneTest, DrawingLeavesTheDocumentAsItWas) {
    fillEasingTable();
    // Every aid on, so that drawing reads the document in every way it can.
    view.showEnvironment = true;
    view.showHandles = true;
    view.showNextFrame = true;
    view.showMotionPath = true;
    view.hoveredLimb = LEGUPL;
    view.selectedLimb = ARMUPR;
    const struct {
        const char* what;
        std::int32_t frame;
        bool playing;
        float t;
    } cases[] = {
        {"editing the first frame", 0, false, 0.0f},
        {"editing a middle frame", 1, false, 0.0f},
        {"editing the last frame", 2, false, 0.0f},
        {"playing halfway", 0, true, 0.5f},
        {"playing the last frame", 2, true, 0.0f},
    };
    for (const auto& c : cases) {
        FrameSequence sequence = sequenceOf({figure(), raisedArm(), figure({{FEETR, 0, 0, 2.0f}})});
        sequence.prepareBlend(c.frame);
        const std::vector<unsigned char> before = bytesOf(sequence);
        clearLikeTheTick();
        if (c.playing) {
            Frame pose;
            drawBlended(view, sequence, c.frame, c.t, pose);
        } else {
            view.environment = environmentOf(sequence, c.frame);
            drawOnionSkin(view, sequence, c.frame, 1);
        }
        EXPECT_TRUE(bytesOf(sequence) == before) << c.what;
        EXPECT_TRUE(sequence.isPrepared(c.frame)) << c.what;
    }
}

// The walls come with the view of each picture: a document drawn before
// leaves nothing of its box behind for the next one in the same thread.
TEST_F(SceneTest, DocumentsDrawnInTurnEachShowTheirOwnWalls) {
    FrameSequence standard = sequenceOf({figure()});
    // FEETR reaches x 2.71: this box's back wall goes on past the standard one's.
    FrameSequence wider = sequenceOf({figure({{FEETR, 0, 0, 2.0f}})});
    view.showEnvironment = true;
    const struct {
        const char* what;
        FrameSequence* drawn;
        int beyond;   // the grey beside the standard box's back wall
    } turns[] = {
        {"standard", &standard, 255},
        {"wider", &wider, 191},
        {"standard again", &standard, 255},
    };
    for (const auto& turn : turns) {
        clearLikeTheTick();
        drawEditing(*turn.drawn, 0);
        const Picture picture = Picture::read();
        const Rgb back = environmentPixel(picture, kBackWallPoint);
        const Rgb beyond = environmentPixel(picture, kBeyondBackWall);
        EXPECT_TRUE(isGrey(back, 191, 3)) << turn.what << ": " << back.red;
        EXPECT_TRUE(isGrey(beyond, turn.beyond, 3)) << turn.what << ": " << beyond.red;
    }
}

// drawFigure leaves out the back faces of an opaque head. Just below 1, the
// alpha still reaches the colour buffer as 255, but drawFigure then draws
// every face: both pictures must be the same. Necks of 2.4 and more bring the
// head so near that the near plane cuts it open.
TEST_F(SceneTest, OpaqueHeadLooksTheSameWithEveryFaceDrawn) {
    const float kAlmostOpaque = std::nextafter(1.0f, 0.0f);
    const struct {
        float neckLength;  // toward the camera
        float yaw, pitch;
    } cases[] = {
        {0.5f, 0, 0}, {0.5f, 200, 330}, {2.0f, 0, 0},  {2.0f, 30, 20},
        {2.4f, 0, 0}, {2.4f, 0, 25},    {2.6f, 4, 18}, {2.7f, 0, 25},
    };
    for (const auto& c : cases) {
        FrameSequence sequence = sequenceOf({figure({{NECK, 0, -kPi / 2, c.neckLength}})});
        sequence.solveFrame(0);
        const Frame& frame = sequence.frameAt(0);
        ASSERT_NEAR(frame.limbs[NECK].position.z, c.neckLength, 1e-5f);
        view.yaw = c.yaw;
        view.pitch = c.pitch;
        std::vector<Picture> pictures;
        for (const float alpha : {1.0f, kAlmostOpaque}) {
            clearLikeTheTick();
            drawFigure(view, frame, 0.0f, 0.0f, 0.0f, alpha);
            pictures.push_back(Picture::read());
        }
        // The head's centre is 0.4 beyond the neck, which points along +z.
        const Vec3 centre = along(frame.limbs[NECK].position, {0.0f, 0.0f, 1.0f}, 0.4f);
        EXPECT_TRUE(pixelIs(isDark, "head", figurePixel(pictures[1], centre)))
            << "neck " << c.neckLength << " yaw " << c.yaw << " pitch " << c.pitch;
        EXPECT_TRUE(pictures[0].rgb == pictures[1].rgb)
            << differingPixels(pictures[0], pictures[1]) << " pixels differ, neck " << c.neckLength
            << " yaw " << c.yaw << " pitch " << c.pitch;
    }
}

// A translucent head keeps all its faces: inside its outline a front and a
// back face lie over each other, so white is blended twice.
TEST_F(SceneTest, TranslucentHeadIsBlendedOnceForEachFace) {
    FrameSequence sequence = sequenceOf({figure()});
    sequence.solveFrame(0);
    drawFigure(view, sequence.frameAt(0), 0.0f, 0.0f, 0.0f, 0.5f);
    const Picture picture = Picture::read();
    // The neck ends at (0, 1.5); the head's centre is 0.4 above it.
    for (const Vec3& inside : {Vec3{0.0f, 1.9f, 0.0f}, Vec3{0.25f, 2.0f, 0.0f}}) {
        const Rgb c = figurePixel(picture, inside);
        EXPECT_TRUE(isGrey(c, 64, 4)) << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
    }
}

int existingDisplayLists() {
    int count = 0;
    for (GLuint list = 1; list <= 256; ++list) count += glIsList(list) == GL_TRUE;
    return count;
}

TEST_F(SceneTest, HeadSphereIsCompiledOncePerRadiusAndReplayed) {
    const ScreenPoint centre = project(view, 4.0, {});
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    for (int draw = 0; draw < 2; ++draw) {
        clearLikeTheTick();
        applyCamera(view, 4.0f);
        drawSolidSphere(0.4);
        EXPECT_EQ(existingDisplayLists(), 1) << "draw " << draw;
        EXPECT_TRUE(pixelIs(isDark, "sphere", Picture::read().at(centre.x, centre.y)))
            << "draw " << draw;
    }
    drawSolidSphere(0.7);
    EXPECT_EQ(existingDisplayLists(), 2);
}

}  // namespace

namespace {

bool isBlue(const Rgb& c) { return c.blue > 180 && c.red < 80 && c.green < 120; }
bool isOrange(const Rgb& c) { return c.red > 200 && c.green > 100 && c.green < 180 && c.blue < 60; }

// A point beside a joint, off every line of the figure (the arms run along x,
// the forearms hang): only a handle larger than the lines covers it.
ScreenPoint besideJoint(const SceneView& view, const Vec3& joint, int dx, int dy) {
    ScreenPoint s = project(view, view.cameraDistance, joint);
    s.x += dx;
    s.y += dy;
    return s;
}

TEST_F(SceneTest, HandlesMarkTheJointsAndTheSelectedEndOnlyWhenShown) {
    FrameSequence sequence = sequenceOf({figure()});
    view.selectedLimb = ARMDOWNR;
    drawEditing(sequence, 0);
    const Picture plain = Picture::read();
    clearLikeTheTick();
    view.showHandles = true;
    drawEditing(sequence, 0);
    const Picture shown = Picture::read();

    const Frame& frame = sequence.frameAt(0);
    // The left hand hangs at (-1, 0): a 7 pixel dot reaches 3 pixels beside
    // the 4 pixel line; the selected right hand's dot is red and reaches 5.
    const ScreenPoint left = besideJoint(view, frame.limbs[ARMDOWNL].position, 3, 0);
    EXPECT_TRUE(pixelIs(isWhite, "white", plain.at(left.x, left.y)));
    EXPECT_TRUE(pixelIs(isBlue, "blue", shown.at(left.x, left.y)));
    const ScreenPoint right = besideJoint(view, frame.limbs[ARMDOWNR].position, 5, 0);
    EXPECT_TRUE(pixelIs(isWhite, "white", plain.at(right.x, right.y)));
    EXPECT_TRUE(pixelIs(isRed, "red", shown.at(right.x, right.y)));
    // Away from the joints the two pictures are the same.
    int changedElsewhere = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb a = plain.at(x, y), b = shown.at(x, y);
            if (a.red == b.red && a.green == b.green && a.blue == b.blue) continue;
            bool nearJoint = false;
            for (const Limb& limb : frame.limbs) {
                const ScreenPoint j = project(view, view.cameraDistance, limb.position);
                nearJoint = nearJoint || (std::abs(j.x - x) <= 8 && std::abs(j.y - y) <= 8);
            }
            if (!nearJoint) ++changedElsewhere;
        }
    }
    EXPECT_EQ(changedElsewhere, 0);
}

bool isGreen(const Rgb& c) { return c.green > 110 && c.green < 180 && c.red < 40 && c.blue > 30 && c.blue < 100; }

// The root's handle is a target, not a dot: a 15 pixel ring with a white
// hole and a centre, green, orange under the pointer; without the handles
// it is not there.
TEST_F(SceneTest, TheRootsHandleIsARingOfItsOwnWithTheHandles) {
    FrameSequence sequence = sequenceOf({figure()});
    drawEditing(sequence, 0);
    const Picture plain = Picture::read();
    clearLikeTheTick();
    view.showHandles = true;
    drawEditing(sequence, 0);
    const Picture shown = Picture::read();
    clearLikeTheTick();
    view.hoveredRoot = true;
    drawEditing(sequence, 0);
    const Picture hovered = Picture::read();

    const Vec3 root = sequence.frameAt(0).limbs[ORIGIN].position;
    // Beside the vertical line of the torso and the waist, which runs through the root.
    for (const ScreenPoint ring : {besideJoint(view, root, 6, 0), besideJoint(view, root, -6, 3),
                                   besideJoint(view, root, 5, -6)}) {
        EXPECT_TRUE(pixelIs(isWhite, "white", plain.at(ring.x, ring.y)));
        EXPECT_TRUE(pixelIs(isGreen, "green", shown.at(ring.x, ring.y)));
        EXPECT_TRUE(pixelIs(isOrange, "orange", hovered.at(ring.x, ring.y)));
    }
    // The hole, where a joint's dot would be blue.
    const ScreenPoint hole = besideJoint(view, root, 3, 3);
    EXPECT_TRUE(pixelIs(isWhite, "white", shown.at(hole.x, hole.y)));
    EXPECT_TRUE(pixelIs(isWhite, "white", hovered.at(hole.x, hole.y)));
    // Outside its 15 pixels, nothing.
    const ScreenPoint outside = besideJoint(view, root, 9, -3);
    EXPECT_TRUE(pixelIs(isWhite, "white", shown.at(outside.x, outside.y)));
    // Not hovered without the handles: the plain picture.
    clearLikeTheTick();
    view.showHandles = false;
    drawEditing(sequence, 0);
    EXPECT_TRUE(Picture::read().rgb == plain.rgb);
}

TEST_F(SceneTest, TheHoveredLimbIsHighlightedAndNothingIsWithoutAids) {
    FrameSequence sequence = sequenceOf({figure()});
    drawEditing(sequence, 0);
    const Picture plain = Picture::read();
    clearLikeTheTick();
    view.hoveredLimb = LEGUPL;
    drawEditing(sequence, 0);
    const Picture hovered = Picture::read();
    const Frame& frame = sequence.frameAt(0);
    EXPECT_TRUE(pixelIs(isOrange, "orange", figurePixel(hovered, midpoint(frame, LEGUPL))));
    EXPECT_TRUE(pixelIs(isDark, "black", figurePixel(plain, midpoint(frame, LEGUPL))));
    EXPECT_TRUE(pixelIs(isDark, "black", figurePixel(hovered, midpoint(frame, LEGUPR))));

    // Neither aid: exactly the picture without them.
    clearLikeTheTick();
    view.hoveredLimb = 0;
    view.showHandles = false;
    drawEditing(sequence, 0);
    EXPECT_TRUE(Picture::read().rgb == plain.rgb);
}

TEST_F(SceneTest, TheFigureIsDrawnAtTheCameraDistance) {
    FrameSequence sequence = sequenceOf({figure()});
    view.cameraDistance = 3.0f;
    drawEditing(sequence, 0);
    const Picture picture = Picture::read();
    const Frame& frame = sequence.frameAt(0);
    // The left upper arm runs along y = 1: 100 pixels above the middle from
    // 3 units, 75 from the start camera's 4.
    EXPECT_TRUE(pixelIs(isDark, "black", picture.at(project(view, 3.0, midpoint(frame, ARMUPL)).x,
                                                    project(view, 3.0, midpoint(frame, ARMUPL)).y)));
    const ScreenPoint fromStart = project(view, 4.0, midpoint(frame, ARMUPL));
    EXPECT_TRUE(pixelIs(isWhite, "white", picture.at(fromStart.x, fromStart.y)));
}

}  // namespace
