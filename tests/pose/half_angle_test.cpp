// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/half_angle.h"

#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// What orientations were built from before: the library's double sine and
// cosine of the half angle, rounded to float32.
float librarySine(float angle) { return static_cast<float>(std::sin(double(angle) / 2.0)); }
float libraryCosine(float angle) { return static_cast<float>(std::cos(double(angle) / 2.0)); }

// Runs the angles through halfAngleSinCos in one batch and names the first
// that differs from the library in any bit.
::testing::AssertionResult matchesLibrary(const std::vector<float>& angles) {
    std::vector<float> sines(angles.size()), cosines(angles.size());
    halfAngleSinCos(angles.data(), static_cast<int>(angles.size()), sines.data(), cosines.data());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        if (!sameBits(sines[i], librarySine(angles[i])) || !sameBits(cosines[i], libraryCosine(angles[i]))) {
            return ::testing::AssertionFailure() << "angle bits 0x" << std::hex << bitsOf(angles[i]) << " ("
                                                 << std::hexfloat << angles[i] << ") gives " << sines[i] << ", "
                                                 << cosines[i] << " instead of " << librarySine(angles[i])
                                                 << ", " << libraryCosine(angles[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

// The library's double result lies this close (relative) to a point halfway
// between two floats: the cases where a slightly different sine or cosine
// would round to the neighbouring float.
bool nearlyHalfway(double v) {
    const float rounded = static_cast<float>(v);
    const float other = v > double(rounded) ? std::nextafter(rounded, 1e30f) : std::nextafter(rounded, -1e30f);
    const double halfway = (double(rounded) + double(other)) / 2.0;
    return std::fabs(v - halfway) < std::fabs(v) * 0x1p-36;
}

}  // namespace

TEST(HalfAngleSinCos, MatchesTheLibraryOnFloatsOfEveryMagnitudeSignAndKind) {
    // Bit patterns spread over the whole 32-bit range: both signs, every
    // exponent, subnormals, infinities and NaNs with various payloads.
    std::vector<float> angles;
    for (std::uint64_t bits = 0; bits < (std::uint64_t(1) << 32); bits += 4093) {
        angles.push_back(floatOf(static_cast<std::uint32_t>(bits)));
    }
    const float specials[] = {0.0f, -0.0f, 0x1p-149f, -0x1p-149f, 0x3p-149f, 0x1p-126f, 1e-30f, 0x1p-24f,
                              float(M_PI), float(-M_PI), float(2 * M_PI), float(M_PI / 2), 524287.9f,
                              1048575.9f, 1048576.0f, 1048577.0f, 3.4e38f, -3.4e38f,
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                              floatOf(0x7f800001u), floatOf(0xffc12345u)};
    angles.insert(angles.end(), std::begin(specials), std::end(specials));
    EXPECT_TRUE(matchesLibrary(angles));
}

TEST(HalfAngleSinCos, MatchesTheLibraryOnEveryFloatOfTheUsualRange) {
    // All floats in [1, 1.125) and, coarser, from 0 to 64: the angles poses
    // use.
    std::vector<float> angles;
    for (std::uint32_t bits = bitsOf(1.0f); bits < bitsOf(1.125f); ++bits) angles.push_back(floatOf(bits));
    for (std::uint32_t bits = 0; bits < bitsOf(64.0f); bits += 1009) {
        angles.push_back(floatOf(bits));
        angles.push_back(-floatOf(bits));
    }
    EXPECT_TRUE(matchesLibrary(angles));
}

// The fast path's two risks: a result next to a rounding boundary, and an
// angle next to a multiple of pi, whose reduction loses precision.
TEST(HalfAngleSinCos, MatchesTheLibraryWhereRoundingIsCloseAndNearMultiplesOfPi) {
    std::vector<float> close;
    for (std::uint32_t bits = bitsOf(0.5f); bits < bitsOf(0.5f) + (1u << 22); ++bits) {
        const float a = floatOf(bits);
        if (nearlyHalfway(std::sin(double(a) / 2.0)) || nearlyHalfway(std::cos(double(a) / 2.0))) {
            close.push_back(a);
        }
    }
    ASSERT_GT(close.size(), 10u) << "the search should find angles whose results lie near a boundary";
    // The closest of all: every float whose library result lies within 2^-50
    // of halfway, found by comparing all 2^32 of them (positive ones; their
    // negatives are as close).
    for (std::uint32_t bits : {0x3a000000u, 0x3a8f1bbdu, 0x3ad44395u, 0x3c907fe6u, 0x3e4f5597u, 0x3f73830fu,
                               0x42b78db8u, 0x42c790ceu, 0x43544528u, 0x43f1ade3u, 0x4628abb3u, 0x46999998u,
                               0x47785a22u, 0x4820e238u}) {
        close.push_back(floatOf(bits));
        close.push_back(-floatOf(bits));
    }
    EXPECT_TRUE(matchesLibrary(close));

    std::vector<float> nearPi;
    for (int k = -2000; k <= 2000; ++k) {
        float a = static_cast<float>(k * M_PI);
        for (int step = 0; step < 8; ++step) a = std::nextafter(a, -1e30f);
        for (int step = 0; step < 17; ++step, a = std::nextafter(a, 1e30f)) nearPi.push_back(a);
    }
    EXPECT_TRUE(matchesLibrary(nearPi));
}

TEST(HalfAngleSinCos, GivesTheSameForAnyBatchSize) {
    std::vector<float> angles;
    for (int i = 0; i < 50; ++i) angles.push_back(0.37f * float(i) - 9.0f);
    angles[7] = std::numeric_limits<float>::quiet_NaN();  // one the library decides, among fast ones
    for (int count : {0, 1, 15, 16, 17, 33, 50}) {
        SCOPED_TRACE(count);
        std::vector<float> sines(angles.size(), 5.0f), cosines(angles.size(), 5.0f);
        halfAngleSinCos(angles.data(), count, sines.data(), cosines.data());
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(sameBits(sines[i], librarySine(angles[i]))) << i;
            EXPECT_TRUE(sameBits(cosines[i], libraryCosine(angles[i]))) << i;
        }
        for (std::size_t i = count; i < angles.size(); ++i) {
            EXPECT_EQ(sines[i], 5.0f) << "written beyond the count at " << i;
            EXPECT_EQ(cosines[i], 5.0f) << "written beyond the count at " << i;
        }
    }
}
