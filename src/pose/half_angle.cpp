// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/half_angle.h"

#include "pose/float_bits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// A reduction to [-pi/4, pi/4] and two polynomials give each double result
// within 2^-44 of the exact value (relative; 2^-50 away from multiples of
// pi/2), the library gives it within 2^-52. Rounding is monotonic: when the
// whole interval v +- |v| 2^-40 around the fast value v rounds to one float,
// so does the library's value, which lies inside it. Only values where that
// is not sure (about one in 30 000), angles beyond the fast reduction's range
// and NaN are left to the library itself. Checked against the library for all
// 2^32 floats.

namespace {

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi / 2 in two parts; the first has 33 significant bits, so k * kPiOver2High
// is exact for the |k| < 2^20 that kFastLimit allows.
constexpr double kPiOver2High = 1.57079632673412561417e+00;
constexpr double kPiOver2Low = 6.07710050650619224932e-11;
// Adding and subtracting 1.5 * 2^52 rounds a double to the nearest integer.
constexpr double kRoundToInteger = 6755399441055744.0;
// Half-angles beyond this are reduced by the library.
constexpr double kFastLimit = 524288.0;
// Near a multiple of pi / 2 (k != 0) the reduced angle loses relative
// precision; below this it is left to the library.
constexpr double kSmallestReduced = 0x1p-24;
constexpr double kSureMargin = 0x1p-40;

// sin r and cos r for |r| <= pi / 4 (fdlibm's minimax coefficients).
constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

bool roundsSurely(double v) {
    const double margin = std::fabs(v) * kSureMargin;
    return static_cast<float>(v - margin) == static_cast<float>(v + margin);
}

constexpr int kChunk = 16;

// The fast results of kChunk angles, NaN sines where the library decides.
// Branch-free over local arrays, so that the compiler runs several angles at
// once.
__attribute__((always_inline)) inline void fastChunk(const float (&angles)[kChunk], float (&sines)[kChunk],
                                                     float (&cosines)[kChunk]) {
    const std::uint32_t askLibrary = bitsOf(std::numeric_limits<float>::quiet_NaN());
    // Selections by bit masks rather than branches, which floating-point
    // operations that may trap would keep from being merged.
    for (int i = 0; i < kChunk; ++i) {
        const double x = double(angles[i]) * 0.5;
        const double shifted = x * kTwoOverPi + kRoundToInteger;
        const double k = shifted - kRoundToInteger;
        // k modulo 4 from the low bits of the rounded value; meaningless, but
        // harmless, for the angles out of range.
        const std::uint64_t quadrant = bitsOf(shifted);
        const double r = (x - k * kPiOver2High) - k * kPiOver2Low;
        const double z = r * r;
        // r * (1 + ...) keeps the sign of a zero angle.
        const double sinR = r * (1.0 + z * (kS1 + z * (kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6))))));
        const double cosR =
            (1.0 - 0.5 * z) + z * z * (kC1 + z * (kC2 + z * (kC3 + z * (kC4 + z * (kC5 + z * kC6)))));
        // Quadrant 1: (cos r, -sin r); 2: (-sin r, -cos r); 3: (-cos r, sin r).
        // Bit 1 of a quadrant, moved up by 62, is the sign bit.
        const std::uint64_t swap = 0 - (quadrant & 1);
        const std::uint64_t sinBits = bitsOf(sinR), cosBits = bitsOf(cosR);
        const double sine = doubleOf(((sinBits & ~swap) | (cosBits & swap)) ^ ((quadrant & 2) << 62));
        const double cosine = doubleOf(((cosBits & ~swap) | (sinBits & swap)) ^ (((quadrant + 1) & 2) << 62));
        const std::uint32_t inRange = std::fabs(x) < kFastLimit;  // 0 for NaN
        const std::uint32_t accurate = (k == 0.0) | (std::fabs(r) >= kSmallestReduced);
        const std::uint32_t sure = inRange & accurate & std::uint32_t(roundsSurely(sine)) &
                                   std::uint32_t(roundsSurely(cosine));
        // A fast result is never NaN.
        const std::uint32_t keep = 0 - sure;
        sines[i] = floatOf((bitsOf(static_cast<float>(sine)) & keep) | (askLibrary & ~keep));
        cosines[i] = static_cast<float>(cosine);
    }
}

// The whole batch, chunk by chunk: the fast results, then the library for
// the angles it left unsure.
__attribute__((always_inline)) inline void sinCosInChunks(const float* angles, int count, float* sines,
                                                          float* cosines) {
    for (int first = 0; first < count; first += kChunk) {
        const int n = count - first < kChunk ? count - first : kChunk;
        float in[kChunk] = {};
        float sineOut[kChunk];
        float cosineOut[kChunk];
        std::copy(angles + first, angles + first + n, in);
        fastChunk(in, sineOut, cosineOut);
        for (int i = 0; i < n; ++i) {
            if (std::isnan(sineOut[i])) {
                const double half = double(in[i]) / 2.0;
                sineOut[i] = static_cast<float>(std::sin(half));
                cosineOut[i] = static_cast<float>(std::cos(half));
            }
            sines[first + i] = sineOut[i];
            cosines[first + i] = cosineOut[i];
        }
    }
}

using SinCos = void (*)(const float*, int, float*, float*);

void sinCosPlain(const float* angles, int count, float* sines, float* cosines) {
    sinCosInChunks(angles, count, sines, cosines);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Four angles at a time instead of two, where the processor can.
__attribute__((target("avx2"))) void sinCosAvx2(const float* angles, int count, float* sines, float* cosines) {
    sinCosInChunks(angles, count, sines, cosines);
}

SinCos widestSinCos() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? sinCosAvx2 : sinCosPlain;
}
#else
SinCos widestSinCos() { return sinCosPlain; }
#endif

}  // namespace

void halfAngleSinCos(const float* angles, int count, float* sines, float* cosines) {
    static const SinCos sinCos = widestSinCos();
    sinCos(angles, count, sines, cosines);
}
