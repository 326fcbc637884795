// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A filled sphere of `radius` (16 slices, 16 stacks, smooth normals) at the
// model-view origin in the current colour. The first call with a radius
// compiles it into a display list while drawing it; later calls with an equal
// radius replay that list.
void drawSolidSphere(double radius);

// Drops the cached lists: they went away with the GL context that held them.
// The cache is the calling thread's, as its current context is.
void forgetSolidSpheres();
