// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/floor_grid.h"

#include "pose/kinematics.h"
#include "pose/standing_pose.h"

#include <algorithm>
#include <cmath>

namespace {

// A placement read from a file may be anything; the grid spans only real
// ground, and no further than a grid can be drawn line by line.
constexpr float kFarthestGround = 1000.0f;

bool onGround(float v) { return std::isfinite(v) && std::fabs(v) <= kFarthestGround; }

// floor and ceil work on negatives too: at spacing 0.5, -3.2 goes down to -3.5 and 3.2 up to 3.5.
float roundedDown(float v, float spacing) { return std::floor(v / spacing) * spacing; }
float roundedUp(float v, float spacing) { return std::ceil(v / spacing) * spacing; }

}  // namespace

float standingFeetHeight() {
    Frame standing = standingFrame();
    solvePose(standing);
    // The root counts as a joint here, so the result is never above it.
    float lowest = standing.limbs[ORIGIN].position.y;
    for (const Limb& limb : standing.limbs) lowest = std::min(lowest, limb.position.y);
    return lowest;
}

FloorGrid floorUnder(const Scene& scene, std::int32_t index) {
    // The standing pose never changes: solved once.
    static const float feet = standingFeetHeight();
    FloorGrid grid;
    grid.height = feet;
    float lo[2] = {0.0f, 0.0f};
    float hi[2] = {0.0f, 0.0f};
    bool any = false;
    if (index >= 0 && index < scene.count()) {
        // The last frame pairs with itself, which keeps placementAt within the frames; visiting it
        // twice changes nothing.
        const std::int32_t next = index + 1 < scene.count() ? index + 1 : index;
        for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
            for (const std::int32_t i : {index, next}) {
                const Placement& p = scene.placementAt(f, i);
                // A root with either coordinate unusable is skipped whole, so its good coordinate
                // does not stretch the grid either.
                if (!onGround(p.x) || !onGround(p.z)) continue;
                // The first usable root sets both corners. Without this the initial zeros would
                // hold the origin inside the span: a lone root at x = 10 would give -3 to 13
                // instead of 7 to 13.
                if (!any) {
                    lo[0] = hi[0] = p.x;
                    lo[1] = hi[1] = p.z;
                    any = true;
                }
                lo[0] = std::min(lo[0], p.x);
                hi[0] = std::max(hi[0], p.x);
                lo[1] = std::min(lo[1], p.z);
                hi[1] = std::max(hi[1], p.z);
            }
        }
    }
    // With no usable root the corners are still zero, which leaves a grid from -3 to 3 both ways.
    grid.minX = roundedDown(lo[0] - kFloorMargin, grid.spacing);
    grid.maxX = roundedUp(hi[0] + kFloorMargin, grid.spacing);
    grid.minZ = roundedDown(lo[1] - kFloorMargin, grid.spacing);
    grid.maxZ = roundedUp(hi[1] + kFloorMargin, grid.spacing);
    return grid;
}
