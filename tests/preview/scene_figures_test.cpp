// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/scene_figures.h"

#include "preview/scene.h"
#include "preview_fixture.h"

#include "anim/placement.h"
#include "export/scene_fixtures.h"
#include "pose/kinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kDistance = 7.0;

// The jumping scene with the second figure beside the first instead of in
// front of it, so that the eye sees both; it keeps its jump and its facing.
Scene sideBySide() {
    Scene scene = scene_fixtures::jumpingScene();
    // As a loaded document has it: the blend frames know the rig.
    scene.rebuildHierarchy(kLimbParents);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        Placement p = scene.placementAt(1, i);
        p.x = 2.5f;
        p.z = 0.0f;
        scene.setPlacement(1, i, p);
    }
    return scene;
}

SceneView sceneView() {
    SceneView view = startingView();
    view.cameraDistance = float(kDistance);
    return view;
}

// The joints of figure f in frame i where its placement puts them, worked
// out from the model's solver and placement.
void placed(const Scene& scene, std::int32_t f, std::int32_t i, Vec3 (&joints)[kLimbCount]) {
    Frame pose = scene.frameAt(f, i);
    solvePose(pose);
    placeJoints(pose, scene.placementAt(f, i), joints);
}

struct Segment {
    ScreenPoint a, b;
};

double distanceTo(const Segment& s, double x, double y) {
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - s.a.x) * dx + (y - s.a.y) * dy) / length2 : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(s.a.x + t * dx - x, s.a.y + t * dy - y);
}

bool isColour(const Rgb& c, const Colour& want) {
    return std::abs(c.red - want.r) < 40 && std::abs(c.green - want.g) < 40 && std::abs(c.blue - want.b) < 40;
}

// Each figure's limbs are in its colour where its placement puts them, the
// selected limb red on the selected figure only; `joints[f]` are figure f's.
void expectFigures(const Picture& picture, const Scene& scene, const SceneView& view, std::int32_t selected,
                   const std::vector<std::array<Vec3, kLimbCount>>& joints) {
    std::vector<Segment> segments;
    std::vector<int> owners;
    for (std::size_t f = 0; f < joints.size(); ++f) {
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            segments.push_back({project(view, kDistance, joints[f][limb]),
                                project(view, kDistance, joints[f][kLimbParents[limb]])});
            owners.push_back(limb);
        }
    }
    bool sawSelected = false;
    for (std::size_t f = 0; f < joints.size(); ++f) {
        int checked = 0;
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            const std::size_t self = f * (kLimbCount - 1) + std::size_t(limb - 1);
            const double x = (segments[self].a.x + segments[self].b.x) / 2.0;
            const double y = (segments[self].a.y + segments[self].b.y) / 2.0;
            // Where another limb or a head comes near, the colour is not this limb's alone.
            bool alone = true;
            for (std::size_t s = 0; s < segments.size(); ++s) {
                if (s != self && distanceTo(segments[s], x, y) < 6.0) alone = false;
            }
            if (!alone) continue;
            ++checked;
            const Rgb c = picture.at(int(x), int(y));
            if (std::int32_t(f) == selected && limb == view.selectedLimb) {
                sawSelected = true;
                EXPECT_TRUE(pixelIs(isRed, "red", c)) << "figure " << f << " " << kLimbNames[limb];
            } else {
                EXPECT_TRUE(isColour(c, scene.colour(std::int32_t(f))))
                    << "figure " << f << " " << kLimbNames[limb] << ": (" << c.red << ", " << c.green << ", "
                    << c.blue << ")";
            }
        }
        // The standing figure's forearms and shins, at least, stand clear.
        EXPECT_GE(checked, 4) << "figure " << f;
    }
    EXPECT_TRUE(sawSelected) << "the selected limb is hidden by another";
}

std::array<Vec3, kLimbCount> jointsOf(const Scene& scene, std::int32_t f, std::int32_t i) {
    Vec3 joints[kLimbCount];
    placed(scene, f, i, joints);
    std::array<Vec3, kLimbCount> out;
    for (int k = 0; k < kLimbCount; ++k) out[std::size_t(k)] = joints[k];
    return out;
}

class SceneFiguresTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        clearLikeTheTick();
    }
};

TEST_F(SceneFiguresTest, EditingShowsEveryFigureInItsColourWhereItIsPlaced) {
    const Scene scene = sideBySide();
    // Frame 1 has the first figure up in its jump, frame 2 the second; the
    // second faces the other way, so its right arm is on the eye's left.
    const struct {
        std::int32_t frame, selected, limb;
    } cases[] = {{0, 0, ARMDOWNR}, {1, 0, ARMUPR}, {2, 1, ARMUPR}, {2, 1, LEGDOWNL}, {3, 0, ARMDOWNL}};
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + ", figure " + std::to_string(c.selected));
        clearLikeTheTick();
        SceneView view = sceneView();
        view.selectedLimb = c.limb;
        drawSceneOnionSkin(view, scene, c.selected, c.frame, 0);
        const Picture picture = Picture::read();
        expectFigures(picture, scene, view, c.selected, {jointsOf(scene, 0, c.frame), jointsOf(scene, 1, c.frame)});
    }
}

TEST_F(SceneFiguresTest, PlaybackShowsEveryFigureBlendedAndPlaced) {
    Scene scene = sideBySide();
    PlayedScene played;
    const struct {
        std::int32_t frame;
        float t;
        std::int32_t shown;  // the frame whose poses and placements the blend reaches
    } cases[] = {{0, 0.0f, 0}, {0, 1.0f, 1}, {1, 1.0f, 2}, {2, 0.0f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " at " + std::to_string(c.t));
        clearLikeTheTick();
        scene.prepareBlend(c.frame);
        SceneView view = sceneView();
        view.selectedLimb = ARMDOWNR;
        drawSceneBlended(view, scene, 1, c.frame, c.t, played);
        const Picture picture = Picture::read();
        expectFigures(picture, scene, view, 1, {jointsOf(scene, 0, c.shown), jointsOf(scene, 1, c.shown)});
    }
}

std::vector<std::uint8_t> pictureOf(void (*draw)(const FrameSequence&, const Scene&)) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Scene scene = Scene::ofSequence(scene_fixtures::jumpingScene().poses(0));
    scene.rebuildHierarchy(kLimbParents);
    draw(scene.poses(0), scene);
    const Picture picture = Picture::read();
    // Not a blank picture on both sides: the figure's torso is there.
    Frame pose = scene.frameAt(0, 1);
    solvePose(pose);
    const Vec3& a = pose.limbs[TORSO].position;
    EXPECT_FALSE(isWhite(picture.at(project(startingView(), 4.0, {a.x / 2, a.y / 2, a.z / 2}).x,
                                    project(startingView(), 4.0, {a.x / 2, a.y / 2, a.z / 2}).y)));
    return picture.rgb;
}

SceneView everyAid() {
    SceneView view = startingView();
    view.selectedLimb = ARMUPR;
    view.hoveredLimb = LEGUPL;
    view.showNextFrame = true;
    view.showHandles = true;
    view.showMotionPath = true;
    view.showEnvironment = true;
    view.onionOpacity = 0.8f;
    return view;
}

// One figure at the zero placement is the lone figure's picture, every aid
// included.
TEST_F(SceneFiguresTest, OneFigureUnplacedIsTheLoneFiguresPicture) {
    const auto lone = [](const FrameSequence& poses, const Scene&) {
        SceneView view = everyAid();
        view.environment = environmentOf(poses, 1);
        drawOnionSkin(view, poses, 1, 1);
    };
    const auto ofScene = [](const FrameSequence&, const Scene& scene) {
        SceneView view = everyAid();
        view.environment = environmentOfScene(scene, 1);
        drawSceneOnionSkin(view, scene, 0, 1, 1);
    };
    EXPECT_TRUE(pictureOf(lone) == pictureOf(ofScene));

    const auto loneBlend = [](const FrameSequence& poses, const Scene&) {
        FrameSequence copy = poses;
        copy.prepareBlend(1);
        Frame pose;
        drawBlended(everyAid(), copy, 1, 0.4f, pose);
    };
    const auto sceneBlend = [](const FrameSequence&, const Scene& scene) {
        Scene copy = scene;
        copy.prepareBlend(1);
        PlayedScene played;
        drawSceneBlended(everyAid(), copy, 0, 1, 0.4f, played);
    };
    EXPECT_TRUE(pictureOf(loneBlend) == pictureOf(sceneBlend));
}

// The walls hold every figure's joints where the scene puts them.
TEST(SceneEnvironment, TheBoxSpansEveryFiguresPlacedJoints) {
    const Scene scene = scene_fixtures::jumpingScene();
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        SCOPED_TRACE(i);
        const EnvironmentBounds box = environmentOfScene(scene, i);
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
            Vec3 joints[kLimbCount];
            placed(scene, f, i, joints);
            for (const Vec3& p : joints) {
                lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z)};
                hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z)};
            }
        }
        EXPECT_NEAR(box.min.x, lo.x - 1.5f, 1e-5f);
        EXPECT_NEAR(box.min.y, lo.y - 1.5f, 1e-5f);
        EXPECT_NEAR(box.min.z, lo.z - 1.5f, 1e-5f);
        EXPECT_NEAR(box.max.x, hi.x + 1.5f, 1e-5f);
        EXPECT_NEAR(box.max.y, hi.y + 1.5f, 1e-5f);
        EXPECT_NEAR(box.max.z, hi.z + 1.5f, 1e-5f);
    }
}

}  // namespace
