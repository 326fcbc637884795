// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pose/rig.h"
#include "pose/vec3.h"

// The exact bounds a fitted camera keeps: the preview's Fit Figure and the
// exported pictures' --fit both hold every joint and head with these.

// The head's centre, kHeadRadius beyond NECK's end as the drawing puts it;
// on the end for a NECK of no length.
Vec3 headCentreOf(const Vec3 (&joints)[kLimbCount]);

// The least distance from the target at which an eye sees the whole ball of
// `radius` (0 for a point) about `centre` inside the sides of its view,
// x = +-tanHalfWidth * depth and y = +-tanHalfHeight * depth, with the
// ball's nearest point at least `nearest` deep. The centre is in the camera's
// axes about the target: x right, y up, z towards the eye, so that the eye
// at distance d sees it at depth d - z. Under perspective a ball reaches
// further out than its centre plus its radius: the side's plane must lie
// `radius` from the centre, radius * sqrt(1 + tan^2) across.
double ballFitDistance(double x, double y, double z, double radius, double tanHalfWidth, double tanHalfHeight,
                       double nearest);
