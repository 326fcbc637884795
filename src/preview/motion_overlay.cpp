// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/motion_overlay.h"

#include "anim/long_turns.h"
#include "anim/placement.h"
#include "pose/kinematics.h"
#include "preview/onion_fade.h"
#include "preview/placed_pose.h"
#include "preview/scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNextFrameTint[3] = {0.0f, 0.55f, 0.35f};
constexpr float kPathColour[4] = {0.55f, 0.15f, 0.85f, 1.0f};
constexpr float kPathWidth = 1.5f;
// A path that goes the long way round: a dark orange, apart from the
// violet, the selected limb's red and the lighter orange of a hovered limb,
// and a little wider so that it reads as a warning.
constexpr float kLongTurnColour[4] = {0.85f, 0.38f, 0.0f, 1.0f};
constexpr float kLongTurnWidth = 2.5f;
constexpr double kTickHalfPixels = 5.0;

bool isFinite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

struct Direction {
    double x, y, z;
};

// The camera's view axis in model coordinates (towards the eye) and the
// distance of p from the eye along it.
Direction towardsEye(const SceneView& view) {
    const double kDegree = 3.14159265358979323846 / 180.0;
    const double pitch = double(view.pitch) * kDegree;
    const double yaw = double(view.yaw) * kDegree;
    return {-std::sin(yaw), std::cos(yaw) * std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

double eyeDistance(const SceneView& view, const Direction& axis, const Vec3& p) {
    const Vec3& t = view.target;
    return double(view.cameraDistance) -
           (axis.x * (double(p.x) - t.x) + axis.y * (double(p.y) - t.y) + axis.z * (double(p.z) - t.z));
}

void vertex(double x, double y, double z) { glVertex3d(x, y, z); }

// A mark across the line at p, in the picture's plane, kTickHalfPixels to
// each side whatever its depth.
void drawTick(const SceneView& view, const Direction& axis, const Vec3& p, const Vec3& along,
              double pixelsPerUnitAtOne) {
    const double sx = along.y * axis.z - along.z * axis.y;
    const double sy = along.z * axis.x - along.x * axis.z;
    const double sz = along.x * axis.y - along.y * axis.x;
    const double length = std::sqrt(sx * sx + sy * sy + sz * sz);
    const double depth = eyeDistance(view, axis, p);
    // A path running straight at the eye has no side; one behind the eye
    // is clipped anyway.
    if (!(length > 0.0) || !(depth > 0.0)) return;
    const double half = kTickHalfPixels * depth / pixelsPerUnitAtOne / length;
    vertex(p.x - sx * half, p.y - sy * half, p.z - sz * half);
    vertex(p.x + sx * half, p.y + sy * half, p.z + sz * half);
}

// A point of the figure where the placement blended at factor t puts it.
Vec3 placedAt(const Vec3& p, const Placement& from, const Placement& to, float t) {
    Frame one;
    one.limbs[ORIGIN].position = p;
    Vec3 placed[kLimbCount];
    placeJoints(one, blendPlacement(from, to, t), placed);
    return placed[ORIGIN];
}

// The path as the scene places it: playback blends the placement with the
// limbs' factor, towards the next frame's (the last frame's stays).
void placePath(MotionPath& path, const PlacementList& placements, std::int32_t current) {
    const std::int32_t next = current + 1 < std::int32_t(placements.size()) ? current + 1 : current;
    const Placement& from = placements[std::size_t(current)];
    const Placement& to = placements[std::size_t(next)];
    if (facingSweep(from, to) > kHalfTurn) path.turnsLong = true;
    if (isZeroPlacement(from) && isZeroPlacement(to)) return;
    for (int i = 0; i <= kMotionPathSegments; ++i) {
        path.line[i] = placedAt(path.line[i], from, to, float(double(i) / kMotionPathSegments));
    }
    for (int i = 0; i <= kMotionPathTicks; ++i) path.ticks[i] = placedAt(path.ticks[i], from, to, path.tickFactors[i]);
}

}  // namespace

void drawNextFrame(const SceneView& view, const FrameSequence& sequence, const PlacementList* placements,
                   std::int32_t current) {
    if (!view.showNextFrame || current < 0 || current >= sequence.count()) return;
    const std::int32_t count = sequence.count();
    const std::int32_t shown = onionFramesAfter(view.onionFrames, count);
    // The farthest first, so that the nearer ones lie over it.
    for (std::int32_t step = shown; step >= 1; --step) {
        const std::int32_t index = std::int32_t((std::int64_t(current) + step) % count);
        Frame next = sequence.frameAt(index);
        solvePose(next);
        if (placements != nullptr) placePose(next, (*placements)[std::size_t(index)]);
        drawFigure(view, next, kNextFrameTint[0], kNextFrameTint[1], kNextFrameTint[2],
                   onionAlpha(view.onionOpacity, step, view.onionFrames));
    }
}

void drawMotionPath(const SceneView& view, const MotionPath& path) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The 90-degree field of view spans twice the distance over the height.
    const double pixelsPerUnitAtOne = double(viewport[3]) / 2.0;
    const Direction axis = towardsEye(view);

    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(path.turnsLong ? kLongTurnWidth : kPathWidth);
    glColor4fv(path.turnsLong ? kLongTurnColour : kPathColour);
    applyCamera(view, view.cameraDistance);
    glBegin(GL_LINES);
    for (int i = 0; i < kMotionPathSegments; ++i) {
        const Vec3& a = path.line[i];
        const Vec3& b = path.line[i + 1];
        if (!isFinite(a) || !isFinite(b)) continue;
        glVertex3f(a.x, a.y, a.z);
        glVertex3f(b.x, b.y, b.z);
    }
    for (int i = 0; i <= kMotionPathTicks; ++i) {
        const int segment = std::clamp(int(path.tickFactors[i] * kMotionPathSegments), 0, kMotionPathSegments - 1);
        const Vec3 along = path.line[segment + 1] - path.line[segment];
        if (isFinite(path.ticks[i]) && isFinite(along)) drawTick(view, axis, path.ticks[i], along, pixelsPerUnitAtOne);
    }
    glEnd();
    glPopAttrib();
}

void drawSelectedMotionPath(const SceneView& view, const FrameSequence& sequence, const PlacementList* placements,
                            std::int32_t current) {
    const std::int32_t limb = view.selectedLimb;
    if (!view.showMotionPath || current < 0 || current >= sequence.count()) return;
    if (limb <= ORIGIN || limb >= kLimbCount) return;
    MotionPath path = motionPath(sequence, current, limb);
    if (placements != nullptr) placePath(path, *placements, current);
    drawMotionPath(view, path);
}
