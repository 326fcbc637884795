// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/export_view.h"

SceneView sceneViewOf(const ExportView& view) {
    SceneView scene;
    scene.yaw = view.yaw;
    scene.pitch = view.pitch;
    scene.cameraDistance = view.distance;
    // Highlighting is an editing aid: an exported figure is black throughout.
    scene.selectedLimb = -1;
    scene.showEnvironment = view.environment;
    return scene;
}
