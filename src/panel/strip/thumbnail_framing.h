// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/scene.h"
#include "pose/vec3.h"

// Where every thumbnail of the strip looks from, the same for all of them so
// that a figure's travel shows from cell to cell: the point the camera turns
// about and its distance from it.
struct ThumbnailFraming {
    bool fitted = false;   // false: the preview's camera, as for a lone figure that stays put
    Vec3 target;
    double distance = 0.0;  // the least that holds them; the preview's when that is farther
    bool operator!=(const ThumbnailFraming& o) const {
        return fitted != o.fitted || target.x != o.target.x || target.y != o.target.y || target.z != o.target.z ||
               distance != o.distance;
    }
};

// The preview's camera for one figure at the zero placement in every frame;
// otherwise one that holds every figure's joints in every frame. Solves
// every figure-frame once.
ThumbnailFraming framingOf(const Scene& scene);
// The framing that holds the joints' box [lo, hi] (lo above hi: no joint
// at a finite place, the preview's camera).
ThumbnailFraming framingOfBox(const double (&lo)[3], const double (&hi)[3]);
