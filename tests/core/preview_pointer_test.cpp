// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/preview_pointer.h"
#include "core/window_fixture.h"
#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "anim/placement.h"
#include "gestures/screen_camera.h"
#include "panel/panel_refresh.h"
#include "pose/standing_pose.h"
#include "preview/projection.h"

#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstring>

namespace {

// The mouse in the real preview, as SDL reports it, read by the real tick.
class PreviewPointerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Frame frame = standingFrame();
        session.scene.append(frame);
        session.scene.append(frame);
        session.scene.rebuildHierarchy(kLimbParents);
        startEditingDocument("pose.sff");
        refreshPanel();
        pointerOver = true;
        nextTick();
    }
    void TearDown() override {
        send(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT);
        nextTick();
        WindowTest::TearDown();
    }

    static void nextTick() {
        // 20 ms is longer than the 17 ms at most between two pictures.
        scriptedNow += 20;
        tick(nullptr);
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    }
    static void send(Uint8 type, int x, int y, Uint8 button = 0) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union whose motion and button members lay out their coordinates
        // differently, so the member filled must match the type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = Uint16(x);
            event.motion.y = Uint16(y);
        } else {
            event.button.button = button;
            event.button.x = Uint16(x);
            event.button.y = Uint16(y);
        }
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
    // Press and release reach the same tick, so a click must work even when no tick sees the
    // button down.
    static void click(int x, int y) {
        send(SDL_MOUSEMOTION, x, y);
        send(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT);
        send(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT);
        nextTick();
    }
    // Presses at (x, y), moves to (x + dx, y + dy) in a few steps, one tick each.
    static void dragFrom(int x, int y, int dx, int dy, bool release = true) {
        send(SDL_MOUSEMOTION, x, y);
        send(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT);
        // The press gets a tick of its own, so the drag has begun before the first move.
        nextTick();
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing makes the last step land exactly on the target: for dx =
            // -35 the offsets are -8, -17, -26 and -35.
            send(SDL_MOUSEMOTION, x + dx * step / 4, y + dy * step / 4);
            nextTick();
        }
        if (release) {
            send(SDL_MOUSEBUTTONUP, x + dx, y + dy, SDL_BUTTON_LEFT);
            nextTick();
        }
    }

    static ScreenCamera camera() { return figureCamera(session.state, previewSurface->w, previewSurface->h, kFieldOfViewDegrees); }
    static void windowPoint(const Vec3& p, int* x, int* y) {
        double fx = 0, fy = 0;
        ASSERT_TRUE(camera().project(p, &fx, &fy));
        *x = int(std::floor(fx));
        *y = int(std::floor(fy));
    }
    static Frame solved() {
        session.scene.posesToEdit(0).solveFrame(session.state.currentFrame);
        return session.scene.frameAt(0, session.state.currentFrame);
    }
    // Figure f's joints in the current frame where the scene shows them.
    static void placedJoints(std::int32_t f, Vec3 (&joints)[kLimbCount]) {
        session.scene.posesToEdit(f).solveFrame(session.state.currentFrame);
        placeJoints(session.scene.frameAt(f, session.state.currentFrame),
                    session.scene.placementAt(f, session.state.currentFrame), joints);
    }
    // A second figure beside the first, standing at `placement` in every frame.
    static void addSecondFigure(const Placement& placement) {
        ASSERT_EQ(session.scene.addCopyOf(0), 1);
        for (std::int32_t i = 0; i < session.scene.count(); ++i) session.scene.setPlacement(1, i, placement);
        nextTick();
    }
    static int shownLimbItem() { return gtk_combo_box_get_active(GTK_COMBO_BOX(panelWidget("combolimbs"))); }
};

TEST_F(PreviewPointerTest, AClickOnALimbChoosesItInThePanel) {
    const Frame frame = solved();
    const Vec3& a = frame.limbs[ARMUPL].position;
    const Vec3& b = frame.limbs[ARMDOWNL].position;
    int x = 0, y = 0;
    windowPoint({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, &x, &y);
    // The point the camera model names is where GL drew the forearm.
    session.state.showHandles = 0;
    drawPicture();
    unsigned char rgb[3] = {};
    glReadPixels(x, previewSurface->h - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_LT(int(rgb[0]) + rgb[1] + rgb[2], 3 * 128) << "no figure under the projected midpoint";

    click(x, y);
    EXPECT_EQ(session.state.selectedLimb, ARMDOWNL);
    EXPECT_EQ(shownLimbItem(), ARMDOWNL - TORSO);
    // Empty space selects nothing new; it orbits when dragged.
    click(20, 20);
    EXPECT_EQ(session.state.selectedLimb, ARMDOWNL);
    EXPECT_EQ(session.state.yaw, 0.0f);
}

constexpr float kHalfTurn = 3.14159265f;

TEST_F(PreviewPointerTest, AClickOnAnyFiguresLimbSelectsThatFigureAndLimb) {
    addSecondFigure({1.5f, 0.3f, -0.5f, kHalfTurn});
    const struct {
        std::int32_t figure, limb;
    } clicks[] = {{1, ARMDOWNL}, {1, LEGDOWNR}, {0, ARMDOWNL}, {1, ARMUPR}, {0, LEGDOWNR}};
    for (const auto& c : clicks) {
        SCOPED_TRACE("figure " + std::to_string(c.figure) + ", " + kLimbNames[c.limb]);
        Vec3 joints[kLimbCount];
        placedJoints(c.figure, joints);
        const Vec3& a = joints[c.limb];
        const Vec3& b = joints[kLimbParents[c.limb]];
        int x = 0, y = 0;
        windowPoint({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, &x, &y);
        click(x, y);
        EXPECT_EQ(session.state.selectedFigure, c.figure);
        EXPECT_EQ(session.state.selectedLimb, c.limb);
        EXPECT_EQ(shownLimbItem(), c.limb - TORSO);
    }
}

// With Follow Figure the camera is on the selected figure's root: a click
// where the picture shows a limb picks that limb.
TEST_F(PreviewPointerTest, AClickPicksWhatTheFollowingCameraShows) {
    addSecondFigure({2.5f, 0.3f, -0.5f, kHalfTurn});
    session.state.selectedFigure = 1;
    session.state.selectedLimb = TORSO;
    session.state.followFigure = 1;
    session.state.showHandles = 0;
    Vec3 joints[kLimbCount];
    placedJoints(1, joints);
    const Vec3& a = joints[ARMDOWNL];
    const Vec3& b = joints[ARMUPL];
    const Vec3 middle{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    ScreenCamera followed = camera();
    followed.target = joints[ORIGIN];
    double fx = 0, fy = 0, ux = 0, uy = 0;
    ASSERT_TRUE(followed.project(middle, &fx, &fy));
    ASSERT_TRUE(camera().project(middle, &ux, &uy));
    ASSERT_GT(std::hypot(fx - ux, fy - uy), 100.0) << "the camera would not have moved";
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    drawPicture();
    unsigned char rgb[3] = {};
    glReadPixels(x, previewSurface->h - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_LT(int(rgb[0]) + rgb[1] + rgb[2], 3 * 200) << "no figure under the projected midpoint";

    click(x, y);
    EXPECT_EQ(session.state.selectedFigure, 1);
    EXPECT_EQ(session.state.selectedLimb, ARMDOWNL);
}

TEST_F(PreviewPointerTest, DraggingAPlacedTurnedFiguresEndFollowsThePointer) {
    addSecondFigure({1.5f, 0.3f, -0.5f, kHalfTurn});
    Vec3 joints[kLimbCount];
    placedJoints(1, joints);
    int ex = 0, ey = 0;
    windowPoint(joints[ARMDOWNR], &ex, &ey);
    double jx = 0, jy = 0;
    camera().project(joints[ARMUPR], &jx, &jy);
    const int dx = 30, dy = -14;
    dragFrom(ex, ey, dx, dy);
    EXPECT_EQ(session.state.selectedFigure, 1);
    EXPECT_EQ(session.state.selectedLimb, ARMDOWNR);
    placedJoints(1, joints);
    double nx = 0, ny = 0;
    camera().project(joints[ARMDOWNR], &nx, &ny);
    // The end points from its joint where the pointer does, on the window.
    const double pointer = std::atan2(-(ey + dy + 0.5 - jy), ex + dx + 0.5 - jx);
    const double end = std::atan2(-(ny - jy), nx - jx);
    EXPECT_NEAR(end, pointer, 0.03);
    // The first figure's forearm stays as it was.
    EXPECT_EQ(session.scene.frameAt(0, 0).limbs[ARMDOWNR].angleXY, standingFrame().limbs[ARMDOWNR].angleXY);
}

TEST_F(PreviewPointerTest, HoverAndHandlesOnlyWhileThePointerIsOverThePreview) {
    const Frame frame = solved();
    int x = 0, y = 0;
    const Vec3& a = frame.limbs[LEGUPR].position;
    const Vec3& b = frame.limbs[LEGDOWNR].position;
    windowPoint({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, &x, &y);
    send(SDL_MOUSEMOTION, x, y);
    nextTick();
    EXPECT_EQ(session.state.hoveredLimb, LEGDOWNR);
    EXPECT_EQ(session.state.showHandles, 1);
    EXPECT_FALSE(samePicture(pictureInputs(session.state, session.scene.poses(0)), [] {
        EditorState plain = session.state;
        plain.hoveredLimb = 0;
        plain.showHandles = 0;
        return pictureInputs(plain, session.scene.poses(0));
    }()));
    pointerOver = false;
    nextTick();
    EXPECT_EQ(session.state.hoveredLimb, 0);
    EXPECT_EQ(session.state.showHandles, 0);
}

// The right forearm hangs in the picture plane of the start camera, so a
// drag of its end turns angleXY by the angle the pointer turns about the
// elbow on the window, and only that; the spin follows, and release ends
// one undo step.
TEST_F(PreviewPointerTest, DraggingTheForearmsEndTurnsItByThePointersAngle) {
    const Frame frame = solved();
    int ex = 0, ey = 0;
    windowPoint(frame.limbs[ARMDOWNR].position, &ex, &ey);
    double fjx = 0, fjy = 0;
    camera().project(frame.limbs[ARMUPR].position, &fjx, &fjy);
    const int dx = -35, dy = -12;
    dragFrom(ex, ey, dx, dy);
    const double before = std::atan2(-(ey + 0.5 - fjy), ex + 0.5 - fjx);
    const double after = std::atan2(-(ey + dy + 0.5 - fjy), ex + dx + 0.5 - fjx);
    const Limb& turned = session.scene.frameAt(0, 0).limbs[ARMDOWNR];
    EXPECT_EQ(session.state.selectedLimb, ARMDOWNR);
    // Within the pointer's pixel: about 1 / 45 radians at the forearm's length on the window.
    EXPECT_NEAR(double(turned.angleXY) - frame.limbs[ARMDOWNR].angleXY, after - before, 0.03);
    EXPECT_NEAR(turned.angleZX, frame.limbs[ARMDOWNR].angleZX, 1e-6);
    EXPECT_EQ(turned.angleYZ, frame.limbs[ARMDOWNR].angleYZ);
    const double shown = gtk_spin_button_get_value(GTK_SPIN_BUTTON(panelWidget("spinxy")));
    EXPECT_NEAR(shown, double(turned.angleXY) * 1800.0 / 3.14159265358979323846, 0.6);
    ASSERT_TRUE(canUndo());
    undoChange();
    EXPECT_EQ(session.scene.frameAt(0, 0).limbs[ARMDOWNR].angleXY, frame.limbs[ARMDOWNR].angleXY);
    EXPECT_FALSE(canUndo()) << "the drag was more than one step";
}

TEST_F(PreviewPointerTest, EscapeDuringADragPutsTheLimbBackAndDoesNotQuit) {
    const Frame frame = solved();
    int x = 0, y = 0;
    windowPoint(frame.limbs[ARMUPL].position, &x, &y);
    dragFrom(x, y, 30, 20, false);
    ASSERT_NE(session.scene.frameAt(0, 0).limbs[ARMUPL].angleXY, frame.limbs[ARMUPL].angleXY);
    ASSERT_NE(session.scene.frameAt(0, 0).limbs[ARMDOWNL].angleXY, frame.limbs[ARMDOWNL].angleXY)
        << "Alter Children carries the turn";

    // Held over several ticks inside a running main loop: were it taken as
    // the quit key, the loop would end before the timeout.
    held[VK_ESCAPE] = 1;
    bool timedOut = false;
    g_timeout_add(
        300, [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            gtk_main_quit();
            return FALSE;
        },
        &timedOut);
    const guint ticking = g_idle_add(
        [](gpointer) -> gboolean {
            scriptedNow += 20;
            return tick(nullptr);
        },
        nullptr);
    gtk_main();
    g_source_remove(ticking);
    held[VK_ESCAPE] = 0;
    nextTick();
    EXPECT_TRUE(timedOut);
    EXPECT_EQ(session.scene.frameAt(0, 0).limbs[ARMUPL].angleXY, frame.limbs[ARMUPL].angleXY);
    EXPECT_EQ(session.scene.frameAt(0, 0).limbs[ARMDOWNL].angleXY, frame.limbs[ARMDOWNL].angleXY);
    EXPECT_FALSE(documentChanged());
    EXPECT_FALSE(pointerDragging());
}

TEST_F(PreviewPointerTest, ShiftDragChangesOnlyTheLength) {
    const Frame frame = solved();
    int x = 0, y = 0;
    windowPoint(frame.limbs[LEGDOWNL].position, &x, &y);
    held[VK_SHIFT] = 1;
    dragFrom(x, y, 0, 30);
    held[VK_SHIFT] = 0;
    const Limb& leg = session.scene.frameAt(0, 0).limbs[LEGDOWNL];
    // 30 pixels at about 75 pixels a unit, along a shin that hangs straight down.
    EXPECT_NEAR(leg.length - frame.limbs[LEGDOWNL].length, 30.0 / camera().pixelsPerUnit(4.0), 0.03);
    EXPECT_EQ(leg.angleXY, frame.limbs[LEGDOWNL].angleXY);
    EXPECT_EQ(leg.angleZX, frame.limbs[LEGDOWNL].angleZX);
}

// A reach of the right hand, by Ctrl+drag or, with Edit > Reach With Hands
// and Feet, by a plain drag: the hand ends where the pointer is in the plane
// through the shoulder facing the camera, the upper arm turned with it, no
// length changed; one undo puts every angle back bit for bit.
TEST_F(PreviewPointerTest, CtrlDragOrTheReachModeBringsTheHandToThePointer) {
    for (const bool byMode : {false, true}) {
        SCOPED_TRACE(byMode ? "reach mode" : "Ctrl");
        const Frame frame = solved();
        int x = 0, y = 0;
        windowPoint(frame.limbs[ARMDOWNR].position, &x, &y);
        const int dx = 20, dy = -45;
        session.state.reachByDefault = byMode ? 1 : 0;
        held[VK_CONTROL] = byMode ? 0 : 1;
        dragFrom(x, y, dx, dy);
        held[VK_CONTROL] = 0;
        session.state.reachByDefault = 0;
        const Frame after = solved();
        const Vec3 shoulder = frame.limbs[TORSO].position;
        const Vec3 goal = camera().pointInPlane(shoulder, x + dx + 0.5, y + dy + 0.5);
        const Vec3 hand = after.limbs[ARMDOWNR].position;
        EXPECT_NEAR(hand.x, goal.x, 1e-4);
        EXPECT_NEAR(hand.y, goal.y, 1e-4);
        EXPECT_NEAR(hand.z, goal.z, 1e-4);
        EXPECT_NE(after.limbs[ARMUPR].angleXY, frame.limbs[ARMUPR].angleXY);
        for (int i = 0; i < kLimbCount; ++i) EXPECT_EQ(after.limbs[i].length, frame.limbs[i].length) << i;
        ASSERT_TRUE(canUndo());
        undoChange();
        for (int i = 0; i < kLimbCount; ++i) {
            const Limb& back = session.scene.frameAt(0, 0).limbs[i];
            EXPECT_TRUE(std::memcmp(&back.angleXY, &frame.limbs[i].angleXY, sizeof(float)) == 0 &&
                        std::memcmp(&back.angleYZ, &frame.limbs[i].angleYZ, sizeof(float)) == 0 &&
                        std::memcmp(&back.angleZX, &frame.limbs[i].angleZX, sizeof(float)) == 0)
                << i;
        }
        EXPECT_FALSE(canUndo()) << "the reach was more than one step";
        EXPECT_FALSE(documentChanged());
    }
}

// On a figure moved and turned, the hand still ends under the pointer.
TEST_F(PreviewPointerTest, CtrlDragBringsAPlacedTurnedFiguresHandToThePointer) {
    const Placement placement{1.5f, 0.3f, -0.5f, kHalfTurn};
    addSecondFigure(placement);
    Vec3 joints[kLimbCount];
    placedJoints(1, joints);
    int x = 0, y = 0;
    windowPoint(joints[ARMDOWNR], &x, &y);
    const int dx = 20, dy = -45;
    held[VK_CONTROL] = 1;
    dragFrom(x, y, dx, dy);
    held[VK_CONTROL] = 0;
    EXPECT_EQ(session.state.selectedFigure, 1);
    const Vec3 goal = camera().pointInPlane(joints[TORSO], x + dx + 0.5, y + dy + 0.5);
    placedJoints(1, joints);
    EXPECT_NEAR(joints[ARMDOWNR].x, goal.x, 1e-4);
    EXPECT_NEAR(joints[ARMDOWNR].y, goal.y, 1e-4);
    EXPECT_NEAR(joints[ARMDOWNR].z, goal.z, 1e-4);
}

// Ctrl+drag of a limb that ends no arm or leg turns it as a plain drag does.
TEST_F(PreviewPointerTest, CtrlDragOfAnUpperArmTurnsItAsAPlainDragDoes) {
    const Frame frame = solved();
    int x = 0, y = 0;
    windowPoint(frame.limbs[ARMUPL].position, &x, &y);
    held[VK_CONTROL] = 1;
    dragFrom(x, y, 30, 20);
    held[VK_CONTROL] = 0;
    const Frame ctrl = session.scene.frameAt(0, 0);
    undoChange();
    dragFrom(x, y, 30, 20);
    EXPECT_EQ(session.scene.frameAt(0, 0).limbs[ARMUPL].angleXY, ctrl.limbs[ARMUPL].angleXY);
    EXPECT_EQ(session.scene.frameAt(0, 0).limbs[ARMUPL].angleZX, ctrl.limbs[ARMUPL].angleZX);
    EXPECT_NE(ctrl.limbs[ARMUPL].angleXY, frame.limbs[ARMUPL].angleXY);
}

bool samePlacement(const Placement& a, const Placement& b) {
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(float)) == 0 && std::memcmp(&a.facing, &b.facing, sizeof(float)) == 0;
}

bool samePose(const Frame& a, const Frame& b) {
    for (int i = 0; i < kLimbCount; ++i) {
        const Limb& p = a.limbs[i];
        const Limb& q = b.limbs[i];
        if (std::memcmp(&p.angleXY, &q.angleXY, sizeof(float)) != 0 || std::memcmp(&p.angleYZ, &q.angleYZ, sizeof(float)) != 0 ||
            std::memcmp(&p.angleZX, &q.angleZX, sizeof(float)) != 0 || std::memcmp(&p.length, &q.length, sizeof(float)) != 0) {
            return false;
        }
    }
    return true;
}

// The root handle's drags: each moves or turns the selected figure as the
// pointer says, leaves its limbs and the selection alone, and is one undo
// step that puts every bit back.
TEST_F(PreviewPointerTest, DraggingTheRootHandleMovesOrTurnsTheFigureInOneStep) {
    const struct {
        const char* name;
        float yaw, pitch;
        int shift, control;
        Vec3 to;         // where the pointer goes, as a model point (ground and level cameras)
        int dx, dy;      // or by how many pixels, when `to` is not used
        Placement expected;
        double tolerance;
    } cases[] = {
        // From above and aside, the spot of the ground under the pointer:
        // about 40 pixels a unit there, so a pixel's rounding is 0.03.
        {"over the ground", 20.0f, 35.0f, 0, 0, {0.9f, 0.2f, -0.2f}, 0, 0, {0.9f, 0.2f, -0.2f, 0.3f}, 0.03},
        {"over the ground, from below", 200.0f, 330.0f, 0, 0, {0.1f, 0.2f, 0.4f}, 0, 0, {0.1f, 0.2f, 0.4f, 0.3f},
         0.03},
        // The start camera sees the ground edge-on: sideways only, 300 / 4.5
        // pixels a unit at the root's depth.
        {"level camera", 0.0f, 0.0f, 0, 0, {}, 30, -20, {0.95f, 0.2f, -0.5f, 0.3f}, 0.015},
        {"Shift: up", 0.0f, 0.0f, 1, 0, {}, 12, -30, {0.5f, 0.65f, -0.5f, 0.3f}, 0.015},
        {"Ctrl: turn", 20.0f, 35.0f, 0, 1, {}, -40, 17, {0.5f, 0.2f, -0.5f, -0.1f}, 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement start{0.5f, 0.2f, -0.5f, 0.3f};
        session.scene.setPlacement(0, 0, start);
        session.state.yaw = c.yaw;
        session.state.pitch = c.pitch;
        session.state.selectedLimb = ARMUPL;
        nextTick();
        const Frame pose = session.scene.frameAt(0, 0);
        int x = 0, y = 0;
        windowPoint({start.x, start.y, start.z}, &x, &y);
        int dx = c.dx, dy = c.dy;
        if (c.dx == 0 && c.dy == 0) {
            int tx = 0, ty = 0;
            windowPoint(c.to, &tx, &ty);
            dx = tx - x;
            dy = ty - y;
        }
        held[VK_SHIFT] = c.shift;
        held[VK_CONTROL] = c.control;
        dragFrom(x, y, dx, dy);
        held[VK_SHIFT] = 0;
        held[VK_CONTROL] = 0;
        const Placement moved = session.scene.placementAt(0, 0);
        EXPECT_NEAR(moved.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(moved.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(moved.z, c.expected.z, c.tolerance);
        EXPECT_NEAR(moved.facing, c.expected.facing, c.tolerance);
        EXPECT_TRUE(samePose(session.scene.frameAt(0, 0), pose));
        EXPECT_EQ(session.state.selectedLimb, ARMUPL) << "a limb was taken instead of the handle";
        EXPECT_EQ(session.state.yaw, c.yaw) << "the drag orbited";
        ASSERT_TRUE(canUndo());
        undoChange();
        EXPECT_TRUE(samePlacement(session.scene.placementAt(0, 0), start));
        EXPECT_FALSE(canUndo()) << "the drag was more than one step";
        session.scene.setPlacement(0, 0, Placement{});
        clearUndoHistory();
    }
}

TEST_F(PreviewPointerTest, TheRootHandleIsHoveredBeforeTheTorsoAndEscapePutsTheFigureBack) {
    session.state.pitch = 30.0f;
    int x = 0, y = 0;
    windowPoint({0.0f, 0.0f, 0.0f}, &x, &y);
    send(SDL_MOUSEMOTION, x + 2, y + 1);
    nextTick();
    EXPECT_EQ(session.state.hoveredRoot, 1);
    EXPECT_EQ(session.state.hoveredLimb, 0) << "the torso and waist start under the handle";
    send(SDL_MOUSEMOTION, x + 40, y);
    nextTick();
    EXPECT_EQ(session.state.hoveredRoot, 0);

    dragFrom(x, y, 25, 30, false);
    EXPECT_EQ(session.state.hoveredRoot, 1) << "the handle dragged stays marked";
    ASSERT_NE(session.scene.placementAt(0, 0).z, 0.0f);
    held[VK_ESCAPE] = 1;
    nextTick();
    held[VK_ESCAPE] = 0;
    nextTick();
    EXPECT_TRUE(samePlacement(session.scene.placementAt(0, 0), Placement{}));
    EXPECT_FALSE(documentChanged());
    EXPECT_FALSE(pointerDragging());
}

TEST_F(PreviewPointerTest, EmptySpaceOrbitsAndTheWheelZoomsWithinLimits) {
    dragFrom(40, 40, 20, -10);
    EXPECT_FLOAT_EQ(session.state.yaw, 10.0f);
    EXPECT_FLOAT_EQ(session.state.pitch, 355.0f);
    for (int i = 0; i < 30; ++i) {
        send(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_WHEELUP);
        send(SDL_MOUSEBUTTONUP, 400, 300, SDL_BUTTON_WHEELUP);
    }
    nextTick();
    EXPECT_LT(session.state.cameraDistance, 4.0f);
    EXPECT_GT(session.state.cameraDistance, 2.0f) << "the near plane would cut the figure";
    send(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_BUTTON_WHEELDOWN);
    nextTick();
    EXPECT_GT(session.state.cameraDistance, 2.0f);
}

}  // namespace
