// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/thumbnail_framing.h"

#include "anim/placement.h"
#include "pose/kinematics.h"

#include <algorithm>
#include <cmath>

namespace {

// Room for the head beyond the joints.
constexpr double kHeadRoom = 0.4;
// Half the thumbnail's vertical field of view, the preview's 90 degrees.
constexpr double kHalfField = 3.14159265358979323846 / 4.0;

// True only for exactly one figure whose placement is zero in every frame. One figure with no
// frames passes too, as the loop finds nothing to refuse.
bool staysPut(const Scene& scene) {
    if (scene.figureCount() != 1) return false;
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        if (!isZeroPlacement(scene.placementAt(0, i))) return false;
    }
    return true;
}

}  // namespace

ThumbnailFraming framingOf(const Scene& scene) {
    ThumbnailFraming framing;
    if (staysPut(scene)) return framing;
    // The bounds start inverted: the first finite joint replaces both, and with none lo stays
    // above hi, which framingOfBox takes as an empty box.
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    Vec3 placed[kLimbCount];
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        for (std::int32_t i = 0; i < scene.count(); ++i) {
            Frame pose = scene.frameAt(f, i);
            solvePose(pose);
            placeJoints(pose, scene.placementAt(f, i), placed);
            for (const Vec3& p : placed) {
                const double c[3] = {p.x, p.y, p.z};
                // One bad coordinate drops the whole joint, so neither NaN nor infinity reaches
                // the box.
                if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2])) continue;
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], c[k]);
                    hi[k] = std::max(hi[k], c[k]);
                }
            }
        }
    }
    return framingOfBox(lo, hi);
}

ThumbnailFraming framingOfBox(const double (&lo)[3], const double (&hi)[3]) {
    ThumbnailFraming framing;
    // Testing x is enough for framingOf's boxes, since it updates all three axes together.
    if (!(lo[0] <= hi[0])) return framing;
    framing.fitted = true;
    framing.target = {float((lo[0] + hi[0]) / 2), float((lo[1] + hi[1]) / 2), float((lo[2] + hi[2]) / 2)};
    // A ball around the box stays in the picture whichever way the camera turns.
    const double radius = std::hypot(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]) / 2.0 + kHeadRoom;
    // The view's edge is tangent to the ball, hence the sine and not the tangent. A box of 2 by 2
    // by 1 has the diagonal 3, so the radius is 1.5 + 0.4 = 1.9 and the distance 1.9 / sin 45°,
    // about 2.69.
    framing.distance = radius / std::sin(kHalfField);
    return framing;
}
