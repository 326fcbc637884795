// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/quaternion.h"
#include "pose/vec3.h"

#include "pose/frame_compare.h"
#include "support/float_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace {

// v turned by q as q (x) (0, v) (x) conjugate(q).
Vec3 turn(const Quaternion& q, const Vec3& v) {
    // For a unit q this is the pure rotation of v; another length would scale the result by its
    // square. Each product rounds to float32, so callers compare with a tolerance, and the w left
    // over, about 0, is dropped.
    const Quaternion r = (q * Quaternion(0.0f, v.x, v.y, v.z)) * q.conjugate();
    return {r.x, r.y, r.z};
}

// A quaternion with an active cache and distinct values in it.
Quaternion preparedQuaternion() {
    // The dot product with the target is 0.08 + 0.09 - 0.04 + 0.12 = 0.25, well below 1, so the
    // cache becomes active with a half arc of about 0.659 and an inverse sine of about 1.633.
    // Neither quaternion needs unit length for that.
    Quaternion q(0.8f, 0.1f, 0.2f, 0.3f);
    q.prepareSlerp(Quaternion(0.1f, 0.9f, -0.2f, 0.4f));
    return q;
}

bool cacheIsInactiveAndZero(const Quaternion& q) {
    return q.slerpActive == 0 && q.target.w == 0.0f && q.target.x == 0.0f && q.target.y == 0.0f &&
           q.target.z == 0.0f && q.arc == 0.0f && q.inverseSine == 0.0f;
}

struct ProductCase {
    const char* name;
    Quaternion a, b, expected;
};

TEST(QuaternionProduct, BasisProductsFollowHamiltonsRules) {
    const Quaternion one(1, 0, 0, 0), i(0, 1, 0, 0), j(0, 0, 1, 0), k(0, 0, 0, 1);
    const ProductCase cases[] = {
        {"i j = k", i, j, k},
        {"j i = -k", j, i, Quaternion(0, 0, 0, -1)},
        {"j k = i", j, k, i},
        {"k j = -i", k, j, Quaternion(0, -1, 0, 0)},
        {"k i = j", k, i, j},
        {"i k = -j", i, k, Quaternion(0, 0, -1, 0)},
        {"i i = -1", i, i, Quaternion(-1, 0, 0, 0)},
        {"k k = -1", k, k, Quaternion(-1, 0, 0, 0)},
        {"1 j = j", one, j, j},
    };
    for (const ProductCase& c : cases) {
        // Factors of 0, 1 and -1 multiply without rounding, so exact comparison is right.
        // EXPECT_EQ takes 0 and -0 as equal, which spares the table the signs of its zeros.
        const Quaternion r = c.a * c.b;
        EXPECT_EQ(r.w, c.expected.w) << c.name;
        EXPECT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_EQ(r.z, c.expected.z) << c.name;
    }
}

TEST(QuaternionProduct, GeneralProductIsComputedInDoubleAndRoundedOnce) {
    const Quaternion a(0.123456f, -0.7654321f, 0.33333334f, 0.9f);
    const Quaternion b(-0.271828f, 0.31415927f, 0.5772157f, -0.1f);
    // A product of two float32 values needs at most 48 significant bits and so is exact in double.
    // Only the sums round there, followed by the one rounding to float32.
    const double aw = a.w, ax = a.x, ay = a.y, az = a.z;
    const double bw = b.w, bx = b.x, by = b.y, bz = b.z;
    const Quaternion r = a * b;
    // Comparing bits pins the last digit and the sign of a zero. Arithmetic done in float32 would
    // round every product first and could end one step away.
    EXPECT_EQ(bitsOf(r.w), bitsOf(f32(aw * bw - ax * bx - ay * by - az * bz)));
    EXPECT_EQ(bitsOf(r.x), bitsOf(f32(aw * bx + ax * bw + ay * bz - az * by)));
    EXPECT_EQ(bitsOf(r.y), bitsOf(f32(aw * by - ax * bz + ay * bw + az * bx)));
    EXPECT_EQ(bitsOf(r.z), bitsOf(f32(aw * bz + ax * by - ay * bx + az * bw)));
}

TEST(QuaternionArithmetic, SumScaledCopyAndConjugate) {
    const Quaternion q(0.1f, 0.2f, -0.3f, 0.4f);
    const Quaternion p(0.7f, -0.6f, 0.5f, 0.25f);
    const Quaternion sum = q + p;
    EXPECT_EQ(sum.w, f32(double(q.w) + p.w));
    EXPECT_EQ(sum.z, f32(double(q.z) + p.z));
    const Quaternion scaled = q * 3.0f;
    // The factor is applied in double, and the product is rounded once when it is stored.
    EXPECT_EQ(scaled.x, f32(3.0 * q.x));
    EXPECT_EQ(scaled.y, f32(3.0 * q.y));
    const Quaternion c = q.conjugate();
    EXPECT_EQ(c.w, 0.1f);
    EXPECT_EQ(c.x, -0.2f);
    EXPECT_EQ(c.y, 0.3f);
    EXPECT_EQ(c.z, -0.4f);
}

TEST(QuaternionDot, SumsInTheFixedOrderZYXW) {
    // Two products of about 1e30 cancel, and a 1 added before they do is
    // lost. Each case gives another result under a different order.
    const struct {
        const char* name;
        Quaternion p, q;
        double expected;
    } cases[] = {
        // ((1e30 + 1) - 1e30) + 1; any order starting from w gives 0
        {"w last", Quaternion(1, -1e15f, 1, 1e15f), Quaternion(1, 1e15f, 1, 1e15f), 1.0},
        // ((1e30 - 1e30) + 1) + 0; x, y, z, w gives ((1 - 1e30) + 1e30) = 0
        {"z before x", Quaternion(0, 1, -1e15f, 1e15f), Quaternion(0, 1, 1e15f, 1e15f), 1.0},
    };
    // The square of the float nearest 1e15 is exact in double, so the two large terms cancel to
    // exactly 0. Doubles near 1e30 lie about 1.4e14 apart, which is why a 1 added to one of them
    // disappears.
    for (const auto& c : cases) EXPECT_EQ(dot(c.p, c.q), c.expected) << c.name;
}

TEST(QuaternionNorm, IsTheEuclideanLength) {
    // The squares add up to 1 + 4 + 4 + 16 = 25.
    EXPECT_EQ(Quaternion(1, 2, 2, 4).norm(), 5.0);
    Quaternion q(0, 3, 0, 4);
    q.normalize();
    // The expected value multiplies by the reciprocal of the length in double, then rounds once to
    // float32.
    EXPECT_EQ(q.x, f32(3.0 * (1.0 / 5.0)));
    EXPECT_EQ(q.z, f32(4.0 * (1.0 / 5.0)));
}

TEST(QuaternionNormalize, ZeroStaysZero) {
    Quaternion q(0, 0, 0, 0);
    // Scaling by the reciprocal of a zero length would multiply 0 by infinity and fill the
    // components with NaN, so this length needs a case of its own.
    q.normalize();
    EXPECT_EQ(q.w, 0.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
}

TEST(QuaternionFromAngles, TurnsPlusXInTheDocumentedDirections) {
    const float quarter = f32(M_PI / 2);
    struct Case {
        float xy, yz, zx;
        Vec3 expected;
    } cases[] = {
        {0, 0, 0, {1, 0, 0}},
        {quarter, 0, 0, {0, 1, 0}},          // about z
        {0, quarter, 0, {1, 0, 0}},          // about x: +x stays
        {0, 0, quarter, {0, 0, -1}},         // about y
        {f32(M_PI), 0, 0, {-1, 0, 0}},
        // z first, then x: +x -> +y -> +z
        {quarter, quarter, 0, {0, 0, 1}},
        // z first, then y: +x -> +y, which y leaves alone
        {quarter, 0, quarter, {0, 1, 0}},
        // x does nothing to +x, then y: +x -> -z
        {0, quarter, quarter, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Quaternion q;
        q.fromAngles(c.xy, c.yz, c.zx);
        // In q = Ry (x) Rx (x) Rz the rightmost factor reaches the vector first, which gives the
        // order z, x, y used in the table. The float32 quarter turn is not exactly pi / 2, so
        // components that should be 0 come out merely tiny.
        const Vec3 v = turn(q, {1, 0, 0});
        EXPECT_NEAR(v.x, c.expected.x, 1e-6) << c.xy << " " << c.yz << " " << c.zx;
        EXPECT_NEAR(v.y, c.expected.y, 1e-6) << c.xy << " " << c.yz << " " << c.zx;
        EXPECT_NEAR(v.z, c.expected.z, 1e-6) << c.xy << " " << c.yz << " " << c.zx;
    }
}

TEST(QuaternionFromAngles, ZeroAnglesGiveTheIdentity) {
    // Starting from four halves makes any component that fromAngles failed to write stand out.
    Quaternion q(0.5f, 0.5f, 0.5f, 0.5f);
    q.fromAngles(0, 0, 0);
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
}

TEST(QuaternionFromAngles, IsRyTimesRxTimesRzFromRoundedHalfAngleFactors) {
    const float xy = 0.7f, yz = -1.3f, zx = 2.1f;
    // Factors rounded to float32, as stored in the three rotations.
    const double cz = f32(std::cos(xy / 2.0)), sz = f32(std::sin(xy / 2.0));
    // The angles are halved and their sines taken in double; the rounding to float32 comes
    // afterwards. Rounding the half angle first could change the last bit of a factor.
    const double cx = f32(std::cos(yz / 2.0)), sx = f32(std::sin(yz / 2.0));
    const double cy = f32(std::cos(zx / 2.0)), sy = f32(std::sin(zx / 2.0));
    // Ry (x) Rx = (cy cx, cy sx, sy cx, -sy sx), rounded ...
    const double mw = f32(cy * cx), mx = f32(cy * sx), my = f32(sy * cx), mz = f32(-sy * sx);
    // ... then (Ry (x) Rx) (x) Rz.
    Quaternion q;
    q.fromAngles(xy, yz, zx);
    // Rz has no x or y component, so two of the four products in each line of the general formula
    // drop out. The rounding of the intermediate product has to stay, since carrying it on in
    // double could give other bits.
    EXPECT_EQ(q.w, f32(mw * cz - mz * sz));
    EXPECT_EQ(q.x, f32(mx * cz + my * sz));
    EXPECT_EQ(q.y, f32(-mx * sz + my * cz));
    EXPECT_EQ(q.z, f32(mw * sz + mz * cz));
}

// The orientation as the three turns' general Hamilton products give it from
// the library's half-angle factors, zero components multiplied in.
Quaternion productOfTurns(float xy, float yz, float zx) {
    const double hz = double(xy) / 2.0, hx = double(yz) / 2.0, hy = double(zx) / 2.0;
    const Quaternion rz(f32(std::cos(hz)), 0.0f, 0.0f, f32(std::sin(hz)));
    const Quaternion rx(f32(std::cos(hx)), f32(std::sin(hx)), 0.0f, 0.0f);
    const Quaternion ry(f32(std::cos(hy)), 0.0f, f32(std::sin(hy)), 0.0f);
    // The zero components matter here: NaN times 0 is NaN, and adding a zero product can change
    // the sign of a zero. A shortened formula has to reproduce both effects or leave such angles
    // to the general product.
    return (ry * rx) * rz;
}

// Zeros, signed zeros, subnormals (whose sines round to zero), NaN,
// infinities and huge angles take the general products; ordinary angles the
// shortened ones. Both must give the general products' bits.
TEST(QuaternionFromAngles, EqualsTheGeneralProductsBitForBit) {
    const float values[] = {0.0f, -0.0f, 0x1p-149f, -0x3p-149f, 1e-20f, 0.3f, -1.25f, float(M_PI), float(-M_PI),
                            2.0f * float(M_PI), 7.5f, -123.456f, 1e6f, 3e38f,
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // The 16 values give 4096 triples, so each special value meets every other one in each of the
    // three positions.
    for (float xy : values) {
        for (float yz : values) {
            for (float zx : values) {
                // Old components and an active cache are in place beforehand, so fromAngles has to
                // work over leftovers instead of zeros.
                Quaternion q = preparedQuaternion();
                q.fromAngles(xy, yz, zx);
                const Quaternion expected = productOfTurns(xy, yz, zx);
                // ASSERT ends the test at the first mismatch instead of reporting thousands, and
                // hexfloat prints the angles exactly, so a failing triple can be reproduced.
                ASSERT_TRUE(sameQuaternion(q, expected)) << std::hexfloat << xy << " " << yz << " " << zx << ": "
                                                         << q.w << " " << q.x << " " << q.y << " " << q.z;
            }
        }
    }
    // And many ordinary triples.
    std::uint32_t state = 12345;
    const auto next = [&] {
        // Unsigned overflow wraps modulo 2^32, and the fixed starting state makes each run use the
        // same angles. The upper 24 bits fit a float exactly and become a value from -10 up to but
        // not including 10; 2^23, for example, gives 0.
        state = state * 1664525u + 1013904223u;
        return (float(state >> 8) / float(1 << 24) - 0.5f) * 20.0f;
    };
    for (int i = 0; i < 200000; ++i) {
        // Separate initializers run from left to right. As arguments of one call, the three next()
        // calls would have no fixed order, and the triples could differ between compilers.
        const float xy = next(), yz = next(), zx = next();
        Quaternion q;
        q.fromAngles(xy, yz, zx);
        ASSERT_TRUE(sameQuaternion(q, productOfTurns(xy, yz, zx))) << std::hexfloat << xy << " " << yz << " " << zx;
    }
}

TEST(QuaternionSlerp, DotZeroGivesAQuarterArcAndRootTwo) {
    Quaternion q(1, 0, 0, 0);
    const Quaternion p(0, 1, 0, 0);
    // The cache holds half the angle between the two: acos(0) / 2 is pi / 4, and 1 / sin(pi / 4)
    // is the square root of 2.
    q.prepareSlerp(p);
    ASSERT_TRUE(q.isSlerpActive());
    EXPECT_EQ(q.arc, f32(M_PI / 4));
    EXPECT_EQ(q.inverseSine, f32(std::sqrt(2.0)));
    EXPECT_EQ(q.target.x, 1.0f);

    Quaternion out;
    q.slerp(out, 0.5f);
    // a = b = sin(arc / 2); q a + p b = (a, b, 0, 0); then times inverseSine.
    const float a = f32(std::sin(0.5 * double(q.arc)));
    EXPECT_EQ(bitsOf(out.w), bitsOf(f32(double(a) * q.inverseSine)));
    EXPECT_EQ(bitsOf(out.x), bitsOf(f32(double(a) * q.inverseSine)));
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
    // Because the half arc is used, points between the ends are shorter than unit length: sin(pi /
    // 8) times root two is 0.5412 in both w and x, which gives a norm of about 0.765.
    EXPECT_NEAR(out.w, 0.5412, 1e-4);
    EXPECT_NEAR(out.norm(), 2 * std::sin(M_PI / 8), 1e-6);
}

TEST(QuaternionSlerp, DotMinusOneTakesTheLongWayWithoutSignFlip) {
    Quaternion q(1, 0, 0, 0);
    // q and -q describe the same rotation, yet the target keeps its sign: acos(-1) / 2 is pi / 2,
    // whose sine is 1. Negating the target to shorten the way would make the dot 1 and the cache
    // inactive.
    q.prepareSlerp(Quaternion(-1, 0, 0, 0));
    ASSERT_TRUE(q.isSlerpActive());
    EXPECT_EQ(q.arc, f32(M_PI / 2));
    EXPECT_EQ(q.inverseSine, 1.0f);
    EXPECT_EQ(q.target.w, -1.0f);
    // The nines show whether slerp really writes its result. Halfway, q and -q get equal weights
    // and cancel to zero in every component.
    Quaternion out(9, 9, 9, 9);
    q.slerp(out, 0.5f);
    EXPECT_EQ(out.w, 0.0f);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
}

TEST(QuaternionSlerp, InverseSineIsTakenOfTheUnroundedHalfArc) {
    const float d = floatOf(0xBF7D2BB8);  // -0.988948345
    const double halfArc = std::acos(double(d)) * 0.5;
    // Here the rounded half arc would give another float.
    ASSERT_NE(f32(1.0 / std::sin(halfArc)), f32(1.0 / std::sin(double(f32(halfArc)))));
    Quaternion q(1, 0, 0, 0);
    // q has only a w component, so the dot is exactly d and the 0.25 plays no part in it.
    q.prepareSlerp(Quaternion(d, 0.25f, 0, 0));
    ASSERT_TRUE(q.isSlerpActive());
    EXPECT_EQ(bitsOf(q.arc), bitsOf(f32(halfArc)));
    // The stored arc is rounded, but the sine must be taken from the double before that rounding.
    // The value of d was picked so that the two ways differ.
    EXPECT_EQ(bitsOf(q.inverseSine), bitsOf(f32(1.0 / std::sin(halfArc))));
}

TEST(QuaternionSlerp, DotExactlyOneIsInactive) {
    Quaternion q(1, 0, 0, 0);
    // Here the arc is 0 and the reciprocal of its sine would be infinite, so no blend is prepared.
    // The target is stored nevertheless.
    q.prepareSlerp(Quaternion(1, 0, 0, 0));
    EXPECT_FALSE(q.isSlerpActive());
    EXPECT_EQ(q.target.w, 1.0f);
}

TEST(QuaternionSlerp, RoundedDotJustBeyondOneIsClamped) {
    Quaternion q;
    q.fromAngles(0.002f, 0.0026f, 0.0014f);
    // This orientation's squared length rounds above 1 in float32.
    ASSERT_GT(f32(dot(q, q)), 1.0f);

    Quaternion same = q;
    same.prepareSlerp(q);
    // A NaN from acos of a value above 1 might leave the cache inactive as well, so it is the
    // negated case below that tells clamping from NaN.
    EXPECT_FALSE(same.isSlerpActive());

    Quaternion opposite = q;
    const Quaternion negated = q * -1.0f;
    // Negation is exact, so this dot is the exact negative of the one above and passes -1 by the
    // same amount. After clamping it gives the half arc for -1, pi / 2.
    ASSERT_LT(f32(dot(opposite, negated)), -1.0f);
    opposite.prepareSlerp(negated);
    ASSERT_TRUE(opposite.isSlerpActive());
    EXPECT_EQ(opposite.arc, f32(M_PI / 2));
    EXPECT_EQ(opposite.inverseSine, 1.0f);
}

TEST(QuaternionSlerp, ANanComponentGivesAnInactiveCache) {
    Quaternion q(1, 0, 0, 0);
    // The NaN reaches the dot product. Leaving the cache inactive keeps a NaN arc from being used
    // in a later blend.
    q.prepareSlerp(Quaternion(std::nanf(""), 0, 0, 0));
    EXPECT_FALSE(q.isSlerpActive());
}

TEST(QuaternionSlerp, EndsAtTheQuaternionAndItsTarget) {
    Quaternion q, p;
    q.fromAngles(0.3f, -0.2f, 0.9f);
    p.fromAngles(-1.1f, 0.4f, 0.2f);
    Quaternion from = q;
    from.prepareSlerp(p);
    ASSERT_TRUE(from.isSlerpActive());
    EXPECT_TRUE(std::isfinite(from.arc));
    EXPECT_TRUE(std::isfinite(from.inverseSine));
    Quaternion out;
    // At the two ends the half arc costs no length: the result is the quaternion or its target up
    // to rounding, unlike the shortened midpoint for a dot of 0.
    from.slerp(out, 0.0f);
    EXPECT_NEAR(out.w, q.w, 1e-6);
    EXPECT_NEAR(out.x, q.x, 1e-6);
    EXPECT_NEAR(out.y, q.y, 1e-6);
    EXPECT_NEAR(out.z, q.z, 1e-6);
    from.slerp(out, 1.0f);
    EXPECT_NEAR(out.w, p.w, 1e-6);
    EXPECT_NEAR(out.x, p.x, 1e-6);
    EXPECT_NEAR(out.y, p.y, 1e-6);
    EXPECT_NEAR(out.z, p.z, 1e-6);
}

TEST(QuaternionSlerp, PreparingCopiesOnlyTheTargetsComponents) {
    // p has an active cache of its own, which must not be mistaken for part of the target.
    const Quaternion p = preparedQuaternion();
    Quaternion q(1, 0, 0, 0);
    q.prepareSlerp(p);
    EXPECT_EQ(q.target.w, p.w);
    EXPECT_EQ(q.target.x, p.x);
    EXPECT_EQ(q.target.y, p.y);
    EXPECT_EQ(q.target.z, p.z);
}

TEST(QuaternionCache, ComputedValuesComeWithAnInactiveCache) {
    const Quaternion q = preparedQuaternion();
    ASSERT_TRUE(q.isSlerpActive());
    const Quaternion p = preparedQuaternion();
    EXPECT_TRUE(cacheIsInactiveAndZero(q + p));
    EXPECT_TRUE(cacheIsInactiveAndZero(q * p));
    EXPECT_TRUE(cacheIsInactiveAndZero(q * 2.0f));
    EXPECT_TRUE(cacheIsInactiveAndZero(q.conjugate()));

    Quaternion rebuilt = preparedQuaternion();
    rebuilt.fromAngles(0.1f, 0.2f, 0.3f);
    EXPECT_TRUE(cacheIsInactiveAndZero(rebuilt));

    // The output starts with an active cache, so slerp has to clear it besides writing the four
    // components.
    Quaternion out = preparedQuaternion();
    q.slerp(out, 0.5f);
    EXPECT_TRUE(cacheIsInactiveAndZero(out));
}

TEST(QuaternionCache, CopiesCarryTheCache) {
    const Quaternion q = preparedQuaternion();
    const Quaternion copy(q);
    EXPECT_TRUE(sameQuaternion(copy, q));
    Quaternion assigned(1, 2, 3, 4);
    assigned = q;
    EXPECT_TRUE(sameQuaternion(assigned, q));
}

TEST(QuaternionConstruction, ZeroesEverything) {
    alignas(Quaternion) unsigned char storage[sizeof(Quaternion)];
    // Fresh memory is often zero by chance. Filling it with a nonzero pattern first makes a member
    // that the constructor skips visible.
    std::memset(storage, 0xA5, sizeof storage);
    const Quaternion* q = new (storage) Quaternion;
    EXPECT_TRUE(sameQuaternion(*q, Quaternion(0, 0, 0, 0)));
    EXPECT_TRUE(cacheIsInactiveAndZero(*q));
    // The first constructor has zeroed the storage, so the pattern is needed again before the
    // second one is tried.
    std::memset(storage, 0xA5, sizeof storage);
    q = new (storage) Quaternion(1, 2, 3, 4);
    EXPECT_TRUE(cacheIsInactiveAndZero(*q));
}

TEST(Vec3Ops, ArithmeticPerComponent) {
    Vec3 a{1.5f, -2.0f, 0.25f};
    a += Vec3{0.5f, 1.0f, -0.25f};
    EXPECT_TRUE(sameVec(a, Vec3{2.0f, -1.0f, 0.0f}));
    EXPECT_TRUE(sameVec(Vec3{3, 2, 1} - Vec3{1, 4, 1}, Vec3{2, -2, 0}));
    EXPECT_TRUE(sameVec(Vec3{1, -2, 0.5f} * 2.0f, Vec3{2, -4, 1}));
    Vec3 b{0.1f, 0.2f, 0.3f};
    b *= 3.0f;
    // As with quaternions, each product is formed in double and rounded once on storing.
    EXPECT_TRUE(sameVec(b, Vec3{f32(3.0 * 0.1f), f32(3.0 * 0.2f), f32(3.0 * 0.3f)}));
}

TEST(Vec3Normalize, ScalesToUnitLength) {
    Vec3 v{3, 4, 0};
    normalize(v);
    EXPECT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.8f);
    EXPECT_EQ(v.z, 0.0f);
}

TEST(Vec3Normalize, ZeroStaysZero) {
    Vec3 v{0, 0, 0};
    // Dividing by the zero length would give NaN; the vector has to stay as it is.
    normalize(v);
    EXPECT_TRUE(sameVec(v, Vec3{0, 0, 0}));
}

}  // namespace
