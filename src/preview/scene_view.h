// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "preview/environment_bounds.h"
#include "preview/floor_grid.h"
#include "pose/vec3.h"

#include <cstdint>

// What a picture shows besides the document: the camera, the limbs marked
// and the aids drawn. The editor builds one from its state for every
// picture, an export from its request; drawing reads nothing else.
struct SceneView {
    float yaw = 0.0f;              // camera turn about y, degrees
    float pitch = 0.0f;            // camera turn about x, degrees
    float cameraDistance = 4.0f;   // eye to the figure's root; the box is drawn 1 farther
    Vec3 target;                   // the model point the camera turns about and keeps at the centre
    std::int32_t selectedLimb = -1;   // drawn red; none outside TORSO to FEETL
    std::int32_t hoveredLimb = 0;     // highlighted; ORIGIN for none
    float onionOpacity = 1.0f;        // the larger, the less the earlier frame fades
    bool showNextFrame = false;       // the next frame as a second onion skin
    bool showHandles = false;         // joint dots, and the root's handle
    bool hoveredRoot = false;         // the root's handle under the pointer, highlighted with the handles
    bool showMotionPath = false;      // the selected limb's path to the next frame
    bool showEnvironment = false;     // the walls of `environment`
    EnvironmentBounds environment;    // as environmentOf gives it
    bool seeThroughHead = false;      // limbs behind the head show through it
    std::int32_t onionFrames = 1;     // onion frames on each side, 1 to 5 (preview/onion_fade.h)
    bool showFloor = false;           // the ground grid `floor`, under the figures
    FloorGrid floor;                  // as floorUnder gives it
};
