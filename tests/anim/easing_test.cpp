// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/easing.h"

#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Fills the table for one test and leaves it as it was found.
class Easing : public ::testing::Test {
protected:
    // easingTable is global and outlives a test, so its entries are kept before fillEasingTable()
    // writes them; otherwise the nulls one test stores would reach whatever runs next.
    void SetUp() override {
        for (int i = 0; i < kEasingCount; ++i) saved[i] = easingTable[i];
        fillEasingTable();
    }
    void TearDown() override {
        for (int i = 0; i < kEasingCount; ++i) easingTable[i] = saved[i];
    }

    EasingFunction saved[kEasingCount] = {};
};

TEST_F(Easing, LinearIsTItselfBetweenZeroAndOne) {
    // Compared by bits, so even a rounding error in the last place fails.
    for (const float t : {0.0f, 0.1f, 0.3333333f, 0.5f, 0.999f, 1.0f}) EXPECT_EQ(bitsOf(easeLinear(0, 1, t)), bitsOf(t));
    EXPECT_EQ(easeLinear(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(easeLinear(2, 4, 0.0f), 2.0f);
    EXPECT_EQ(easeLinear(2, 4, 1.0f), 4.0f);
}

TEST_F(Easing, SinusAtItsEndsAndMiddleWhateverFromAndTo) {
    // The results stay 0, 0.5 and 1 when from is 3 and to is 4, so easeSinus, unlike easeLinear,
    // does not scale its result into the given range.
    for (const float from : {0.0f, 3.0f}) {
        const float to = from + 1.0f;
        EXPECT_LT(std::fabs(easeSinus(from, to, 0.0f)), 1e-15);
        EXPECT_NEAR(easeSinus(from, to, 0.5f), 0.5, 1e-7);
        EXPECT_EQ(easeSinus(from, to, 1.0f), 1.0f);
    }
}

TEST_F(Easing, SinusUsesSinglePrecisionPiInDoubleArithmetic) {
    const float pi = floatOf(0x40490FDB);
    const float halfPi = floatOf(0x3FC90FDB);
    ASSERT_EQ(pi * 0.5f, halfPi);
    // At these points the double-precision pi, or float arithmetic, rounds
    // to another float.
    for (const float t : {0.1f, 0.3f, 0.25f, 0.7f}) {
        // The sine falls from 1 to -1 as t goes from 0 to 1, so the result climbs from 0 to 1.
        // Only the final cast narrows to float.
        const float expected = static_cast<float>((1.0 - std::sin(double(pi) * t + double(halfPi))) * 0.5);
        EXPECT_EQ(bitsOf(easeSinus(0, 1, t)), bitsOf(expected)) << t;
    }
}

TEST_F(Easing, TableHoldsTheTwoCurves) {
    EXPECT_EQ(easingTable[LINEAR], &easeLinear);
    EXPECT_EQ(easingTable[SINUS], &easeSinus);
    EXPECT_EQ(easingFor(LINEAR), &easeLinear);
    EXPECT_EQ(easingFor(SINUS), &easeSinus);
}

TEST_F(Easing, UnknownEasingBytesPlayAsLinear) {
    // 128 and 255 would turn negative if the byte were ever held in a signed char, and index
    // before the table.
    for (const int easing : {2, 7, 128, 255}) EXPECT_EQ(easingFor(static_cast<std::uint8_t>(easing)), &easeLinear) << easing;
}

TEST_F(Easing, AnEmptyTablePlaysAsLinear) {
    // Even SINUS, a valid index, must then give easeLinear and not the null entry.
    for (int i = 0; i < kEasingCount; ++i) easingTable[i] = nullptr;
    EXPECT_EQ(easingFor(LINEAR), &easeLinear);
    EXPECT_EQ(easingFor(SINUS), &easeLinear);
}

}  // namespace
