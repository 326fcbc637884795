// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/scene.h"

#include "pose/kinematics.h"
#include "preview/head_sphere.h"
#include "preview/motion_overlay.h"
#include "preview/onion_fade.h"
#include "preview/placed_pose.h"
#include "preview/projection.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The box is drawn one unit farther away than the figure it surrounds.
constexpr float kEnvironmentFarther = 1.0f;
constexpr float kHandleSize = 7.0f;
constexpr float kSelectedHandleSize = 13.0f;
constexpr float kHoverWidth = 7.0f;
// The root's handle: a ring, larger than the joint dots, so that it reads as
// the figure's own handle and not as a joint's.
constexpr float kRootHandleSize = 15.0f;
constexpr float kRootHandleHole = 9.0f;
constexpr float kRootHandleCentre = 5.0f;
// How much of the figure's colour a see-through head lays over what is
// behind it: enough to see the head, little enough to see a limb through it.
constexpr float kSeeThroughHeadAlpha = 0.3f;
constexpr float kFloorLineWidth = 1.5f;
// More lines than any floorUnder grid has: such a grid is not drawn.
constexpr double kMostFloorLines = 10000.0;

void enableBlending() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void vertex(const Vec3& p) { glVertex3f(p.x, p.y, p.z); }

// Lengths near the float limit, which a file may hold, put joints at infinity;
// such a point is not sent to GL, where it would turn into NaN.
bool isFinite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Distance from the eye, along the view axis, of model point p under the
// figure's camera.
double eyeDepth(const SceneView& view, const Vec3& model) {
    const double kDegree = 3.14159265358979323846 / 180.0;
    const Vec3 p{model.x - view.target.x, model.y - view.target.y, model.z - view.target.z};
    const double pitch = double(view.pitch) * kDegree;
    const double yaw = double(view.yaw) * kDegree;
    const double z1 = double(p.y) * std::sin(pitch) + double(p.z) * std::cos(pitch);
    const double z2 = -double(p.x) * std::sin(yaw) + z1 * std::cos(yaw);
    return double(view.cameraDistance) - z2;
}

// While no vertex of the head is clipped against the near or far plane,
// which would open the sphere, the projected front and back faces tile the
// same outline. The margin absorbs the rounding of the transform.
bool headClosed(const SceneView& view, const Vec3& centre) {
    const double depth = eyeDepth(view, centre);
    const double reach = kHeadRadius + 0.1;
    return depth - reach > kNearPlane && depth + reach < kFarPlane;
}

// An opaque head paints every pixel it covers in one colour, and a closed
// sphere covers each pixel under a back face with a front face as well. Its
// back faces then change nothing and need not be drawn.
bool backFacesHidden(const SceneView& view, const Vec3& centre, float alpha) {
    return alpha >= 1.0f && headClosed(view, centre);
}

// Which of a figure's limbs a pass draws: every one, or with a see-through
// head those behind it (before the head) or in front of it (after it).
enum class LimbPass { Every, BehindHead, InFrontOfHead };

// A limb is in front of the head when its middle is nearer the eye than the
// head's centre.
bool inPass(const SceneView& view, const Vec3& start, const Vec3& end, LimbPass pass, double headDepth) {
    if (pass == LimbPass::Every) return true;
    const Vec3 middle{(start.x + end.x) / 2.0f, (start.y + end.y) / 2.0f, (start.z + end.z) / 2.0f};
    const bool inFront = eyeDepth(view, middle) < headDepth;
    return inFront == (pass == LimbPass::InFrontOfHead);
}

void drawLimbs(const SceneView& view, const Frame& frame, const float (&rgba)[4], LimbPass pass,
               double headDepth) {
    glBegin(GL_LINES);
    for (int i = 0; i < kLimbCount; ++i) {
        const Limb& limb = frame.limbs[i];
        if (i == view.selectedLimb) {
            glColor4f(1.0f, 0.0f, 0.0f, rgba[3]);
        } else {
            glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
        }
        const Vec3& parentEnd = frame.limbs[limb.parent].position;
        if (!isFinite(limb.position) || !isFinite(parentEnd)) continue;
        if (!inPass(view, parentEnd, limb.position, pass, headDepth)) continue;
        vertex(limb.position);
        vertex(parentEnd);
    }
    glEnd();
}

}  // namespace

void applyCamera(const SceneView& view, float distance) {
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -distance);
    glRotatef(view.yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(view.pitch, 1.0f, 0.0f, 0.0f);
    // Skipped at the origin, so that a camera that follows nothing draws the
    // very same matrix as before there was a target.
    const Vec3& t = view.target;
    if (t.x != 0.0f || t.y != 0.0f || t.z != 0.0f) glTranslatef(-t.x, -t.y, -t.z);
}

void drawFigure(const SceneView& view, const Frame& frame, float red, float green, float blue,
                float alpha) {
    enableBlending();
    applyCamera(view, view.cameraDistance);
    const float rgba[4] = {red, green, blue, alpha};
    const Vec3& neck = frame.limbs[NECK].position;
    // A NECK of no length has no direction: normalize leaves the offset zero
    // and the head sits on the NECK's end.
    Vec3 offset = neck - frame.limbs[TORSO].position;
    normalize(offset);
    offset *= static_cast<float>(kHeadRadius);
    if (!isFinite(offset)) offset = Vec3{};
    Vec3 centre = neck;
    centre += offset;
    // A see-through head is a veil drawn between the limbs behind it and
    // those in front, so that both show and the front ones stay in front.
    const bool seeThrough = view.seeThroughHead && isFinite(neck);
    const double headDepth = seeThrough ? eyeDepth(view, centre) : 0.0;
    drawLimbs(view, frame, rgba, seeThrough ? LimbPass::BehindHead : LimbPass::Every, headDepth);

    // The head keeps the figure's colour, also when NECK is selected.
    glColor4f(red, green, blue, seeThrough ? alpha * kSeeThroughHeadAlpha : alpha);
    if (!isFinite(neck)) {
        glDisable(GL_BLEND);
        return;
    }
    applyCamera(view, view.cameraDistance);
    glTranslatef(offset.x, offset.y, offset.z);
    glTranslatef(neck.x, neck.y, neck.z);
    // A veil shows one layer of the sphere wherever it is closed.
    const bool cullBackFaces = seeThrough ? headClosed(view, centre) : backFacesHidden(view, centre, alpha);
    if (cullBackFaces) glEnable(GL_CULL_FACE);
    drawSolidSphere(kHeadRadius);
    if (cullBackFaces) glDisable(GL_CULL_FACE);
    if (seeThrough) {
        applyCamera(view, view.cameraDistance);
        drawLimbs(view, frame, rgba, LimbPass::InFrontOfHead, headDepth);
    }
    glDisable(GL_BLEND);
}

void drawOnionSkin(const SceneView& view, const FrameSequence& sequence, std::int32_t current,
                   std::int32_t earlier) {
    const float black[3] = {0.0f, 0.0f, 0.0f};
    drawPlacedOnionSkin(view, sequence, nullptr, black, current, earlier, true);
}

void drawPlacedOnionSkin(const SceneView& view, const FrameSequence& sequence, const PlacementList* placements,
                         const float (&colour)[3], std::int32_t current, std::int32_t earlier, bool walls) {
    // Farther frames than the fade knows would be drawn at alpha 0.
    const std::int64_t lowest =
        std::max<std::int64_t>(0, std::int64_t(current) - std::min(earlier, kMostOnionFrames));
    // Solved here, so that the document stays as it is; the current frame's
    // joints are kept for the editing aids.
    Frame shown;
    Frame earlierPose;
    for (std::int64_t i = current; i >= lowest; --i) {
        const std::int32_t index = static_cast<std::int32_t>(i);
        Frame& pose = i == current ? shown : earlierPose;
        pose = sequence.frameAt(index);
        solvePose(pose);
        if (placements != nullptr) placePose(pose, (*placements)[std::size_t(index)]);
        // Every pass would draw the same walls, the current frame's, onto the
        // depths the first pass left; the depth test (less) rejects all of
        // them, so only the first pass draws them.
        if (i == current) {
            if (walls && view.showEnvironment) drawEnvironment(view);
            drawNextFrame(view, sequence, placements, current);
        }
        const std::int32_t step = std::int32_t(std::int64_t(current) - i);
        const float alpha = step == 0 ? 1.0f : onionAlpha(view.onionOpacity, step, earlier);
        drawFigure(view, pose, colour[0], colour[1], colour[2], alpha);
    }
    drawSelectedMotionPath(view, sequence, placements, current);
    // On top of every pass.
    if (current >= 0 && current < sequence.count()) drawEditingAids(view, shown);
}

void drawEditingAids(const SceneView& view, const Frame& frame) {
    const std::int32_t hovered = view.hoveredLimb;
    const bool hovering = hovered > ORIGIN && hovered < kLimbCount;
    if (!hovering && !view.showHandles) return;
    applyCamera(view, view.cameraDistance);
    if (hovering) {
        const Vec3& end = frame.limbs[hovered].position;
        const Vec3& start = frame.limbs[frame.limbs[hovered].parent].position;
        glLineWidth(kHoverWidth);
        glColor4f(1.0f, 0.55f, 0.0f, 1.0f);
        glBegin(GL_LINES);
        if (isFinite(start) && isFinite(end)) {
            vertex(start);
            vertex(end);
        }
        glEnd();
        glLineWidth(4.0f);
    }
    if (!view.showHandles) return;
    glColor4f(0.1f, 0.3f, 0.9f, 1.0f);
    glPointSize(kHandleSize);
    glBegin(GL_POINTS);
    for (const Limb& limb : frame.limbs) {
        if (isFinite(limb.position)) vertex(limb.position);
    }
    glEnd();
    const std::int32_t selected = view.selectedLimb;
    if (selected > ORIGIN && selected < kLimbCount && isFinite(frame.limbs[selected].position)) {
        glPointSize(kSelectedHandleSize);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glBegin(GL_POINTS);
        vertex(frame.limbs[selected].position);
        glEnd();
    }
    drawRootHandle(view, frame.limbs[ORIGIN].position);
    glPointSize(1.0f);
}

void drawRootHandle(const SceneView& view, const Vec3& root) {
    if (!isFinite(root)) return;
    const float ring[3] = {view.hoveredRoot ? 1.0f : 0.0f, 0.55f, view.hoveredRoot ? 0.0f : 0.25f};
    // Ring, hole, centre: a target, unlike any joint's dot.
    const float sizes[3] = {kRootHandleSize, kRootHandleHole, kRootHandleCentre};
    for (int i = 0; i < 3; ++i) {
        if (i == 1) {
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        } else {
            glColor4f(ring[0], ring[1], ring[2], 1.0f);
        }
        glPointSize(sizes[i]);
        glBegin(GL_POINTS);
        vertex(root);
        glEnd();
    }
}

void drawBlended(const SceneView& view, const FrameSequence& sequence, std::int32_t index, float t, Frame& pose) {
    // The blend frame gives the rig's parents and the root, as when playback
    // drew into it.
    pose = sequence.blendFrame;
    sequence.blendInto(pose, index, t);
    solvePose(pose);
    drawFigure(view, pose, 0.0f, 0.0f, 0.0f, 1.0f);
}

void drawEnvironment(const SceneView& view) {
    applyCamera(view, view.cameraDistance + kEnvironmentFarther);
    const Vec3& lo = view.environment.min;
    const Vec3& hi = view.environment.max;
    glEnable(GL_DEPTH_TEST);
    enableBlending();
    glBegin(GL_QUADS);
    glColor4f(0.3f, 0.3f, 0.3f, 0.5f);  // the face at y = max.y
    glVertex3f(lo.x, hi.y, lo.z);
    glVertex3f(hi.x, hi.y, lo.z);
    glVertex3f(hi.x, hi.y, hi.z);
    glVertex3f(lo.x, hi.y, hi.z);
    glColor4f(0.5f, 0.5f, 0.5f, 0.5f);  // the face at z = min.z
    glVertex3f(lo.x, lo.y, lo.z);
    glVertex3f(hi.x, lo.y, lo.z);
    glVertex3f(hi.x, hi.y, lo.z);
    glVertex3f(lo.x, hi.y, lo.z);
    glColor4f(0.9f, 0.9f, 0.9f, 0.5f);  // the face at x = min.x
    glVertex3f(lo.x, lo.y, lo.z);
    glVertex3f(lo.x, lo.y, hi.z);
    glVertex3f(lo.x, hi.y, hi.z);
    glVertex3f(lo.x, hi.y, lo.z);
    glEnd();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void drawFloor(const SceneView& view) {
    const FloorGrid& grid = view.floor;
    const double columns = std::floor((double(grid.maxX) - grid.minX) / grid.spacing + 0.5);
    const double rows = std::floor((double(grid.maxZ) - grid.minZ) / grid.spacing + 0.5);
    if (!(columns >= 0.0 && columns <= kMostFloorLines && rows >= 0.0 && rows <= kMostFloorLines)) return;
    applyCamera(view, view.cameraDistance);
    enableBlending();
    glLineWidth(kFloorLineWidth);
    glColor4f(0.72f, 0.76f, 0.84f, 1.0f);
    const float y = grid.height;
    glBegin(GL_LINES);
    for (int i = 0; i <= int(columns); ++i) {
        const float x = grid.minX + float(i) * grid.spacing;
        glVertex3f(x, y, grid.minZ);
        glVertex3f(x, y, grid.maxZ);
    }
    for (int i = 0; i <= int(rows); ++i) {
        const float z = grid.minZ + float(i) * grid.spacing;
        glVertex3f(grid.minX, y, z);
        glVertex3f(grid.maxX, y, z);
    }
    glEnd();
    glLineWidth(4.0f);
    glDisable(GL_BLEND);
}

void beginFloorSide(const SceneView& view, bool eyeSide) {
    // The eye sits view.cameraDistance from the target along the camera's
    // axis, as the model-view matrix turns it.
    const double kDegree = 3.14159265358979323846 / 180.0;
    const double eyeHeight = double(view.target.y) + double(view.cameraDistance) *
                                                         std::cos(double(view.yaw) * kDegree) *
                                                         std::sin(double(view.pitch) * kDegree);
    const double height = view.floor.height;
    const bool eyeAbove = eyeHeight >= height;
    // GL keeps a x + b y + c z + d >= 0: above the floor for b = 1.
    const double side = eyeAbove == eyeSide ? 1.0 : -1.0;
    const GLdouble plane[4] = {0.0, side, 0.0, -side * height};
    applyCamera(view, view.cameraDistance);
    glClipPlane(GL_CLIP_PLANE0, plane);
    glEnable(GL_CLIP_PLANE0);
}

void endFloorSide() { glDisable(GL_CLIP_PLANE0); }
