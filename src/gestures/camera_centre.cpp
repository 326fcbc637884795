// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_centre.h"

#include <cmath>

namespace {

bool follows(const EditorState& state, std::int32_t index) {
    return state.followFigure != 0 && state.scene != nullptr && index >= 0 && index < state.scene->count() &&
           state.selectedFigure >= 0 && state.selectedFigure < state.scene->figureCount();
}

// A placement read from a file may hold anything; the camera does not follow
// a root at infinity, which would take the whole picture with it.
Vec3 rootAt(const Placement& placement) {
    if (!std::isfinite(placement.x) || !std::isfinite(placement.y) || !std::isfinite(placement.z)) return Vec3{};
    return {placement.x, placement.y, placement.z};
}

}  // namespace

Vec3 cameraCentre(const EditorState& state) {
    if (!follows(state, state.currentFrame)) return Vec3{};
    return rootAt(state.scene->placementAt(state.selectedFigure, state.currentFrame));
}

Vec3 playedCameraCentre(const EditorState& state, std::int32_t index, float t) {
    if (!follows(state, index)) return Vec3{};
    return rootAt(state.scene->blendedPlacement(state.selectedFigure, index, t));
}
