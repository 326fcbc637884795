// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/floor_grid.h"

#include "preview/scene.h"
#include "preview/scene_figures.h"
#include "preview_fixture.h"

#include "anim/placement.h"
#include "anim/scene.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kDistance = 7.0;

Scene standingScene(const std::vector<Placement>& placements) {
    FrameSequence poses;
    for (std::size_t i = 0; i < placements.size(); ++i) poses.append(standingFrame());
    Scene scene = Scene::ofSequence(poses);
    scene.rebuildHierarchy(kLimbParents);
    for (std::size_t i = 0; i < placements.size(); ++i) scene.setPlacement(0, std::int32_t(i), placements[i]);
    return scene;
}

// The standing figure's lowest joint stands on the floor: none lies below it.
TEST(FloorGridTest, TheFloorIsAtTheStandingFiguresFeet) {
    Frame standing = standingFrame();
    solvePose(standing);
    const float height = standingFeetHeight();
    bool touches = false;
    for (const Limb& limb : standing.limbs) {
        EXPECT_GE(limb.position.y, height) << limb.position.y;
        if (limb.position.y == height) touches = true;
    }
    EXPECT_TRUE(touches);
    // The feet are more than the legs' length below the root.
    EXPECT_LT(height, -(standing.limbs[LEGUPR].length + standing.limbs[LEGDOWNR].length));
    EXPECT_EQ(floorUnder(standingScene({{}}), 0).height, height);
}

// The grid spans every figure's root in the frame and the one playback
// blends towards, kFloorMargin beyond, on whole spacings; roots at infinity
// or absurdly far are left out.
TEST(FloorGridTest, TheGridSpansTheFiguresPlacements) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::vector<Placement> first;    // figure 0, frame by frame
        std::vector<Placement> second;   // figure 1, or none
        std::int32_t frame;
        float minX, maxX, minZ, maxZ;
    } cases[] = {
        {"one at the origin", {{}}, {}, 0, -3.0f, 3.0f, -3.0f, 3.0f},
        {"off the spacing", {{0.3f, 5.0f, -0.2f, 1.0f}}, {}, 0, -3.0f, 3.5f, -3.5f, 3.0f},
        {"the next frame too", {{}, {-2.0f, 0.0f, 4.1f, 0.0f}, {9.0f, 0.0f, 9.0f, 0.0f}}, {}, 0, -5.0f, 3.0f, -3.0f,
         7.5f},
        {"the last frame alone", {{}, {-2.0f, 0.0f, 4.1f, 0.0f}}, {}, 1, -5.0f, 1.0f, 1.0f, 7.5f},
        {"two figures", {{}}, {{2.3f, 0.0f, -1.0f, 3.1f}}, 0, -3.0f, 5.5f, -4.0f, 3.0f},
        {"outside the frames", {{5.0f, 0.0f, 5.0f, 0.0f}}, {}, 3, -3.0f, 3.0f, -3.0f, 3.0f},
        {"a root at infinity", {{inf, 0.0f, 1.0f, 0.0f}}, {{1.0f, 0.0f, 0.0f, 0.0f}}, 0, -2.0f, 4.0f, -3.0f, 3.0f},
        {"a root far off", {{0.0f, 0.0f, -1e7f, 0.0f}}, {{0.0f, 0.0f, 1.0f, 0.0f}}, 0, -3.0f, 3.0f, -2.0f, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = standingScene(c.first);
        if (!c.second.empty()) {
            ASSERT_EQ(scene.addCopyOf(0), 1);
            for (std::size_t i = 0; i < c.second.size(); ++i) scene.setPlacement(1, std::int32_t(i), c.second[i]);
        }
        const FloorGrid grid = floorUnder(scene, c.frame);
        EXPECT_FLOAT_EQ(grid.minX, c.minX);
        EXPECT_FLOAT_EQ(grid.maxX, c.maxX);
        EXPECT_FLOAT_EQ(grid.minZ, c.minZ);
        EXPECT_FLOAT_EQ(grid.maxZ, c.maxZ);
    }
}

class FloorPictureTest : public PreviewTest {
protected:
    void SetUp() override {
        PreviewTest::SetUp();
        clearLikeTheTick();
    }
};

SceneView floorView(const Scene& scene, bool floor) {
    SceneView view = startingView();
    view.cameraDistance = float(kDistance);
    view.pitch = 15.0f;   // a little from above, as one looks at a floor
    view.showFloor = floor;
    view.floor = floorUnder(scene, 0);
    return view;
}

Picture drawn(const Scene& scene, const SceneView& view) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSceneOnionSkin(view, scene, 0, 0, 1);
    return Picture::read();
}

// Light and bluish, as the grid's lines are; the figure's edges are grey.
bool isGrid(const Rgb& c) { return c.red > 150 && c.blue >= c.red + 8 && c.blue < 252; }

Vec3 between(const Vec3& a, const Vec3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// A point on the floor plane.
Vec3 ground(float x, float z) { return {x, standingFeetHeight(), z}; }

// The grid's lines lie on the floor under the standing figure; above the
// projection of the grid's far edge, where the figure's body stands, there
// is none; the figure is drawn over it.
TEST_F(FloorPictureTest, TheGridLiesUnderTheFigure) {
    const Scene scene = standingScene({{}});
    const SceneView view = floorView(scene, true);
    const Picture picture = drawn(scene, view);

    // On the lines x = 1 and z = 1 and z = -1.5, away from the figure.
    for (const Vec3& p : {ground(1.0f, 0.75f), ground(1.0f, -2.25f), ground(-1.25f, 1.0f), ground(2.25f, -1.5f)}) {
        const ScreenPoint s = project(view, kDistance, p);
        EXPECT_TRUE(pixelIs(isGrid, "a grid line", picture.at(s.x, s.y))) << p.x << ", " << p.z;
    }
    // Halfway between lines the floor is open.
    const ScreenPoint open = project(view, kDistance, ground(1.25f, 1.25f));
    EXPECT_TRUE(pixelIs(isWhite, "white", picture.at(open.x, open.y)));

    // The far edge is the highest the grid reaches on the screen.
    const int farEdge = project(view, kDistance, ground(0.0f, view.floor.minZ)).y;
    for (int y = farEdge + 3; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_FALSE(isGrid(picture.at(x, y))) << x << ", " << y;
        }
    }

    // The shin, which stands over the lines behind it, is black.
    Frame pose = scene.frameAt(0, 0);
    solvePose(pose);
    const Vec3& knee = pose.limbs[LEGUPR].position;
    const Vec3& ankle = pose.limbs[LEGDOWNR].position;
    for (int k = 1; k < 10; ++k) {
        const float t = float(k) / 10.0f;
        const ScreenPoint s = project(view, kDistance, between(knee, ankle, t));
        EXPECT_TRUE(pixelIs(isDark, "the shin", picture.at(s.x, s.y))) << t;
    }
}

// A figure sunk through the floor, seen from above: the grid lines cross the
// legs below the floor and pass behind the body above it.
TEST_F(FloorPictureTest, TheGridHidesWhatLiesBelowIt) {
    const Scene scene = standingScene({{0.0f, -1.1f, 0.0f, 0.0f}});
    const SceneView view = floorView(scene, true);
    const Picture withFloor = drawn(scene, view);
    const Picture without = drawn(scene, floorView(scene, false));

    Frame pose = scene.frameAt(0, 0);
    solvePose(pose);
    Vec3 joints[kLimbCount];
    placeJoints(pose, scene.placementAt(0, 0), joints);
    const float floor = standingFeetHeight();
    bool crossedBelow = false;
    for (const int shin : {LEGDOWNR, LEGDOWNL}) {
        const Vec3& knee = joints[kLimbParents[shin]];
        const Vec3& ankle = joints[shin];
        for (int k = 0; k <= 200; ++k) {
            const Vec3 p = between(knee, ankle, float(k) / 200.0f);
            const ScreenPoint s = project(view, kDistance, p);
            ASSERT_TRUE(isDark(without.at(s.x, s.y)));
            if (p.y > floor + 0.05f) {
                EXPECT_TRUE(pixelIs(isDark, "the shin above the floor", withFloor.at(s.x, s.y))) << p.y;
            } else if (p.y < floor - 0.05f && !isDark(withFloor.at(s.x, s.y))) {
                crossedBelow = true;
            }
        }
    }
    EXPECT_TRUE(crossedBelow) << "no grid line is drawn over the legs below the floor";
}

// Floor off, whatever the grid holds, is the picture without a floor.
TEST_F(FloorPictureTest, FloorOffChangesNoPixel) {
    const Scene scene = standingScene({{0.0f, -1.1f, 0.0f, 0.0f}, {}});
    SceneView plain = startingView();
    plain.showEnvironment = true;
    plain.environment = environmentOfScene(scene, 0);
    SceneView off = plain;
    off.floor = floorUnder(scene, 0);
    EXPECT_TRUE(drawn(scene, plain).rgb == drawn(scene, off).rgb);

    Scene played = scene;
    played.prepareBlend(0);
    PlayedScene keep;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSceneBlended(plain, played, 0, 0, 0.5f, keep);
    const Picture a = Picture::read();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSceneBlended(off, played, 0, 0, 0.5f, keep);
    EXPECT_TRUE(a.rgb == Picture::read().rgb);
}

// While playing the grid is there too, and the blended figure over it.
TEST_F(FloorPictureTest, PlaybackDrawsTheFloor) {
    Scene scene = standingScene({{}, {}});
    scene.prepareBlend(0);
    const SceneView view = floorView(scene, true);
    PlayedScene played;
    drawSceneBlended(view, scene, 0, 0, 0.5f, played);
    const Picture picture = Picture::read();
    const ScreenPoint line = project(view, kDistance, ground(1.0f, 0.75f));
    EXPECT_TRUE(pixelIs(isGrid, "a grid line", picture.at(line.x, line.y)));
    const ScreenPoint open = project(view, kDistance, ground(1.25f, 1.25f));
    EXPECT_TRUE(pixelIs(isWhite, "white", picture.at(open.x, open.y)));
}

}  // namespace
