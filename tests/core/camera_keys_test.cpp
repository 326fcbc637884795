// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/camera_keys.h"
#include "core/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Drives applyCameraKeys, pollKeys and cameraKeyElapsed with a scripted keyboard and compares the
// angles and times they give with worked values. This table is that keyboard: hold writes it,
// scriptedKeyState reads it, and the global keyStateReader hands that reader to the code under
// test. SetUp releases the keys and resets the state, so a test holds its keys and sets its start
// angles before it calls applyCameraKeys.
std::int16_t held[kKeyCodeCount];

std::int16_t scriptedKeyState(int virtualKey) { return held[virtualKey]; }

class CameraKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::fill(std::begin(held), std::end(held), std::int16_t(0));
        std::fill(std::begin(keyState), std::end(keyState), std::int16_t(0));
        keyStateReader = scriptedKeyState;
        state.reset(nullptr);
    }
    // The reader is a global that outlives the fixture; left in place, it would make later tests
    // in the same program read held instead of the real keys.
    void TearDown() override { keyStateReader = asyncKeyState; }

    // Replaces the whole set of held keys instead of adding to it. The keys then stay down over
    // any number of calls, until the next hold or SetUp.
    void hold(std::initializer_list<int> keys) {
        std::fill(std::begin(held), std::end(held), std::int16_t(0));
        for (int key : keys) held[key] = 1;
    }

    EditorState state;
};

struct KeyCase {
    const char* name;
    int key;
    float sensitivity;
    float start;
    float afterOne;
    float afterTwo;
};

// Each call below stands for 50 ms of a held key: 0.12 degrees at sensitivity 1.
constexpr std::uint32_t kHeld = 50;

// A call that finds the angle at or past a bound only moves it to the other bound; the step waits
// for the next call. Right from 0.02 gives 0.02 - 0.12 = -0.10, which stands until the second call
// sets 360.
const KeyCase kKeyCases[] = {
    {"right steps yaw down", VK_RIGHT, 1.0f, 10.0f, 9.88f, 9.76f},
    {"left steps yaw up", VK_LEFT, 1.0f, 10.0f, 10.12f, 10.24f},
    {"down steps pitch down", VK_DOWN, 1.0f, 10.0f, 9.88f, 9.76f},
    {"up steps pitch up", VK_UP, 1.0f, 10.0f, 10.12f, 10.24f},
    {"the step scales with sensitivity", VK_LEFT, 2.5f, 10.0f, 10.3f, 10.6f},
    {"right from 0 wraps to 360, then steps", VK_RIGHT, 1.0f, 0.0f, 360.0f, 359.88f},
    {"right crosses 0 by less than a step, then wraps", VK_RIGHT, 1.0f, 0.02f, -0.10f, 360.0f},
    {"left from 360 wraps to 0, then steps", VK_LEFT, 1.0f, 360.0f, 0.0f, 0.12f},
    {"left crosses 360, then wraps", VK_LEFT, 1.0f, 359.98f, 360.10f, 0.0f},
    {"down from 0 wraps to 360", VK_DOWN, 1.0f, 0.0f, 360.0f, 359.88f},
    {"up crosses 360, then wraps", VK_UP, 1.0f, 359.98f, 360.10f, 0.0f},
};

TEST_F(CameraKeysTest, EachArrowKeyStepsAndWraps) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Puts the angle that this row's key must not turn back to 0, which the last check of the
        // row relies on.
        state.reset(nullptr);
        state.sensitivity = c.sensitivity;
        const bool turnsYaw = c.key == VK_LEFT || c.key == VK_RIGHT;
        float& angle = turnsYaw ? state.yaw : state.pitch;
        const float& other = turnsYaw ? state.pitch : state.yaw;
        angle = c.start;
        hold({c.key});
        applyCameraKeys(state, kHeld);
        EXPECT_NEAR(angle, c.afterOne, 1e-4);
        applyCameraKeys(state, kHeld);
        EXPECT_NEAR(angle, c.afterTwo, 1e-4);
        EXPECT_EQ(other, 0.0f);
    }
}

TEST_F(CameraKeysTest, LeftAndRightTogetherKeepYaw) {
    hold({VK_LEFT, VK_RIGHT});
    state.yaw = 100.0f;
    applyCameraKeys(state, kHeld);
    EXPECT_NEAR(state.yaw, 100.0f, 1e-4);

    // At the bound the right arrow wraps to 360 and the left arrow wraps back.
    state.yaw = 0.0f;
    applyCameraKeys(state, kHeld);
    EXPECT_EQ(state.yaw, 0.0f);
}

TEST_F(CameraKeysTest, AllFourKeysEachActOnOneCall) {
    hold({VK_LEFT, VK_UP});
    state.yaw = 1.0f;
    state.pitch = 2.0f;
    applyCameraKeys(state, kHeld);
    EXPECT_NEAR(state.yaw, 1.12f, 1e-5);
    EXPECT_NEAR(state.pitch, 2.12f, 1e-5);
}

// A second of holding turns by sensitivity * 2.4 degrees however it is cut
// into ticks; a gap longer than a tick can be (a dialog) counts as 100 ms.
TEST_F(CameraKeysTest, TheTurnIsARatePerSecond) {
    hold({VK_LEFT});
    const struct {
        std::uint32_t milliseconds;
        int calls;
    } kCuts[] = {{1, 1000}, {16, 62}, {100, 10}};
    for (const auto& cut : kCuts) {
        SCOPED_TRACE(cut.milliseconds);
        state.yaw = 10.0f;
        for (int i = 0; i < cut.calls; ++i) applyCameraKeys(state, cut.milliseconds);
        // 16 ms does not divide a second: 62 calls make 992 ms, so that row expects 10 + 2.4 *
        // 0.992 = 12.3808.
        const double seconds = double(cut.milliseconds) * cut.calls / 1000.0;
        EXPECT_NEAR(state.yaw, 10.0 + 2.4 * seconds, 1e-3);
    }
    state.yaw = 10.0f;
    applyCameraKeys(state, 5000);
    EXPECT_NEAR(state.yaw, 10.24f, 1e-5);
}

TEST_F(CameraKeysTest, ElapsedTimeIsTheGapBetweenCalls) {
    cameraKeyElapsed(1000);
    EXPECT_EQ(cameraKeyElapsed(1016), 16u);
    // The counter wraps.
    cameraKeyElapsed(0xFFFFFFF0u);
    // Unsigned subtraction carries the gap over the wrap: 0x10 - 0xFFFFFFF0 is 0x20, or 32 ms.
    EXPECT_EQ(cameraKeyElapsed(0x10u), 0x20u);
}

TEST_F(CameraKeysTest, OtherKeysLeaveTheCamera) {
    state.yaw = 12.0f;
    state.pitch = 34.0f;
    hold({'A', VK_ESCAPE});
    applyCameraKeys(state, kHeld);
    EXPECT_EQ(state.yaw, 12.0f);
    EXPECT_EQ(state.pitch, 34.0f);
}

TEST_F(CameraKeysTest, PollingOverwritesEveryKeyCode) {
    // Starts from a value that polling never yields here, so a code it skipped would show 7
    // instead of passing as released.
    std::fill(std::begin(keyState), std::end(keyState), std::int16_t(7));
    hold({VK_ESCAPE, 0, 255});
    pollKeys(keyState);
    for (int code = 0; code < kKeyCodeCount; ++code) {
        const bool pressed = code == VK_ESCAPE || code == 0 || code == 255;
        EXPECT_EQ(keyState[code], pressed ? 1 : 0) << "code " << code;
    }
}

}  // namespace
