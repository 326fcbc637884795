// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/camera_keys.h"

#include "core/platform.h"

// Turns the camera by the arrow keys held, at a speed set by time. The main loop's tick goes to
// cameraKeyElapsed, and the milliseconds it returns go to applyCameraKeys, which refreshes this
// table and then changes yaw and pitch in the editor state.
std::int16_t keyState[kKeyCodeCount] = {};

void pollKeys(std::int16_t (&keys)[kKeyCodeCount]) {
    for (int code = 0; code < kKeyCodeCount; ++code) keys[code] = keyStateReader(code);
}

namespace {

bool cameraKeysSeen = false;
std::uint32_t previousCameraTick = 0;

}  // namespace

std::uint32_t cameraKeyElapsed(std::uint32_t now) {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    const std::uint32_t elapsed = cameraKeysSeen ? now - previousCameraTick : 0;
    cameraKeysSeen = true;
    previousCameraTick = now;
    return elapsed;
}

void applyCameraKeys(EditorState& state, std::uint32_t elapsedMilliseconds) {
    const std::uint32_t elapsed = elapsedMilliseconds < kLongestCameraStep ? elapsedMilliseconds : kLongestCameraStep;
    // At sensitivity 1, a gap of 5000 ms counts as 100 and gives 0.24 degrees.
    const float step = static_cast<float>(double(state.sensitivity) * kCameraDegreesPerSecond * elapsed / 1000.0);
    pollKeys(keyState);
    // All four run on every call, so keys held together each act (left and
    // right cancel out).
    if (keyState[VK_RIGHT] != 0) state.yaw = state.yaw > 0.0f ? state.yaw - step : 360.0f;
    if (keyState[VK_LEFT] != 0) state.yaw = state.yaw < 360.0f ? state.yaw + step : 0.0f;
    if (keyState[VK_DOWN] != 0) state.pitch = state.pitch > 0.0f ? state.pitch - step : 360.0f;
    if (keyState[VK_UP] != 0) state.pitch = state.pitch < 360.0f ? state.pitch + step : 0.0f;
}
