// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/limb_pick.h"

#include <cmath>

namespace {

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // A limb seen end on projects to a single point; t is then 0, which avoids a division by zero
    // and measures to a.
    double t = lengthSquared > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// The head as the scene draws it: a sphere beyond the NECK's end, away from
// the TORSO's; distance 0 inside its outline.
double headDistance(const Frame& frame, const ScreenCamera& camera, double x, double y) {
    const Vec3& neck = frame.limbs[NECK].position;
    Vec3 offset = neck - frame.limbs[TORSO].position;
    normalize(offset);
    Vec3 centre = neck;
    centre += offset * float(kHeadRadius);
    double cx = 0.0, cy = 0.0;
    // Infinity fails the comparison with bestDistance in pickLimb, so a head without a window
    // point is not picked.
    if (!camera.project(centre, &cx, &cy)) return INFINITY;
    const double radius = kHeadRadius * camera.pixelsPerUnit(-double(camera.toEye(centre).z));
    return std::fmax(0.0, std::hypot(x - cx, y - cy) - radius);
}

}  // namespace

std::int32_t pickLimb(const Frame& frame, const ScreenCamera& camera, double x, double y) {
    std::int32_t best = ORIGIN;
    double bestDistance = kPickRadius;
    for (std::int32_t i = TORSO; i < kLimbCount; ++i) {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        if (!camera.project(frame.limbs[kLimbParents[i]].position, &ax, &ay) ||
            !camera.project(frame.limbs[i].position, &bx, &by))
            continue;
        const double d = segmentDistance(x, y, ax, ay, bx, by);
        // bestDistance starts at kPickRadius, so a limb exactly 6 pixels away still counts, and on
        // a tie the later limb wins.
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // Inside the head's outline the distance is 0, so the head wins over a limb that crosses it.
    if (headDistance(frame, camera, x, y) <= bestDistance) best = NECK;
    return best;
}

std::int32_t pickLimbEnd(const Frame& frame, const ScreenCamera& camera, double x, double y) {
    std::int32_t best = ORIGIN;
    double bestDistance = kPickRadius;
    for (std::int32_t i = TORSO; i < kLimbCount; ++i) {
        double ex = 0.0, ey = 0.0;
        if (!camera.project(frame.limbs[i].position, &ex, &ey)) continue;
        const double d = std::hypot(x - ex, y - ey);
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}
