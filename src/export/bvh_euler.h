// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/rotation.h"

// The angles of a joint's rotation channels in the order the BVH writer
// lists them, Zrotation Xrotation Yrotation: the joint turns by
// Rz(z) * Rx(x) * Ry(y), so a vector is turned about y first. Radians.
struct EulerZxy {
    double z = 0.0;
    double x = 0.0;
    double y = 0.0;
};

// The angles of `r`. A rotation has two sets of angles (and any of them
// turned by whole circles); the one nearest `near`, the previous sample's,
// is taken, so that a reader interpolating between samples never swings the
// long way round. Where x is a quarter turn, z and y turn about one axis:
// y keeps its value from `near` and z takes the rest.
EulerZxy eulerZxyNear(const Rotation& r, const EulerZxy& near);
