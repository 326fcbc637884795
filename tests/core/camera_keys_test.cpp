// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/camera_keys.h"
#include "core/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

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
    void TearDown() override { keyStateReader = asyncKeyState; }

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

const KeyCase kKeyCases[] = {
    {"right steps yaw down", VK_RIGHT, 1.0f, 10.0f, 9.96f, 9.92f},
    {"left steps yaw up", VK_LEFT, 1.0f, 10.0f, 10.04f, 10.08f},
    {"down steps pitch down", VK_DOWN, 1.0f, 10.0f, 9.96f, 9.92f},
    {"up steps pitch up", VK_UP, 1.0f, 10.0f, 10.04f, 10.08f},
    {"the step scales with sensitivity", VK_LEFT, 2.5f, 10.0f, 10.1f, 10.2f},
    {"right from 0 wraps to 360, then steps", VK_RIGHT, 1.0f, 0.0f, 360.0f, 359.96f},
    {"right crosses 0 by less than a step, then wraps", VK_RIGHT, 1.0f, 0.02f, -0.02f, 360.0f},
    {"left from 360 wraps to 0, then steps", VK_LEFT, 1.0f, 360.0f, 0.0f, 0.04f},
    {"left crosses 360, then wraps", VK_LEFT, 1.0f, 359.98f, 360.02f, 0.0f},
    {"down from 0 wraps to 360", VK_DOWN, 1.0f, 0.0f, 360.0f, 359.96f},
    {"up crosses 360, then wraps", VK_UP, 1.0f, 359.98f, 360.02f, 0.0f},
};

TEST_F(CameraKeysTest, EachArrowKeyStepsAndWraps) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        state.reset(nullptr);
        state.sensitivity = c.sensitivity;
        const bool turnsYaw = c.key == VK_LEFT || c.key == VK_RIGHT;
        float& angle = turnsYaw ? state.yaw : state.pitch;
        const float& other = turnsYaw ? state.pitch : state.yaw;
        angle = c.start;
        hold({c.key});
        applyCameraKeys(state);
        EXPECT_NEAR(angle, c.afterOne, 1e-4);
        applyCameraKeys(state);
        EXPECT_NEAR(angle, c.afterTwo, 1e-4);
        EXPECT_EQ(other, 0.0f);
    }
}

TEST_F(CameraKeysTest, LeftAndRightTogetherKeepYaw) {
    hold({VK_LEFT, VK_RIGHT});
    state.yaw = 100.0f;
    applyCameraKeys(state);
    EXPECT_NEAR(state.yaw, 100.0f, 1e-4);

    // At the bound the right arrow wraps to 360 and the left arrow wraps back.
    state.yaw = 0.0f;
    applyCameraKeys(state);
    EXPECT_EQ(state.yaw, 0.0f);
}

TEST_F(CameraKeysTest, AllFourKeysEachActOnOneCall) {
    hold({VK_LEFT, VK_UP});
    state.yaw = 1.0f;
    state.pitch = 2.0f;
    applyCameraKeys(state);
    EXPECT_NEAR(state.yaw, 1.04f, 1e-5);
    EXPECT_NEAR(state.pitch, 2.04f, 1e-5);
}

TEST_F(CameraKeysTest, OtherKeysLeaveTheCamera) {
    state.yaw = 12.0f;
    state.pitch = 34.0f;
    hold({'A', VK_ESCAPE});
    applyCameraKeys(state);
    EXPECT_EQ(state.yaw, 12.0f);
    EXPECT_EQ(state.pitch, 34.0f);
}

TEST_F(CameraKeysTest, PollingOverwritesEveryKeyCode) {
    std::fill(std::begin(keyState), std::end(keyState), std::int16_t(7));
    hold({VK_ESCAPE, 0, 255});
    pollKeys(keyState);
    for (int code = 0; code < kKeyCodeCount; ++code) {
        const bool pressed = code == VK_ESCAPE || code == 0 || code == 255;
        EXPECT_EQ(keyState[code], pressed ? 1 : 0) << "code " << code;
    }
}

}  // namespace
