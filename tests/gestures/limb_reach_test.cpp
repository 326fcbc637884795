// SPDX-License-Identifier: GPL-3.0-or-later
#include "gestures/camera_views.h"
#include "gestures/limb_reach.h"
#include "pose/kinematics.h"
#include "pose/reach_chain.h"
#include "pose/standing_pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

struct P {
    double x, y, z;
};
P of(const Vec3& v) { return {v.x, v.y, v.z}; }
P minus(const P& a, const P& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P plus(const P& a, const P& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P scaled(const P& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const P& a, const P& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P cross(const P& a, const P& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(const P& a) { return std::sqrt(dot(a, a)); }
P unit(const P& a) { return scaled(a, 1.0 / norm(a)); }
Vec3 vec(const P& a) { return {float(a.x), float(a.y), float(a.z)}; }

void expectNear(const P& a, const P& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The standing figure with the right elbow and the left knee bent, the left
// leg also turned out, so that neither chain bends in a plane of the axes.
Frame bentFrame() {
    Frame frame = standingFrame();
    const struct {
        LimbId limb;
        float dXY, dYZ, dZX;
    } bends[] = {{ARMUPR, 0.3f, 0.0f, 0.2f}, {ARMDOWNR, 1.1f, 0.0f, 0.2f}, {LEGUPL, 0.5f, 0.0f, 0.4f},
                 {LEGDOWNL, -0.6f, 0.0f, 0.4f}, {FEETL, 0.2f, 0.0f, 0.3f}, {ARMUPL, 0.0f, 0.3f, 0.0f},
                 {ARMDOWNL, 0.4f, 0.3f, 0.0f}};
    for (const auto& b : bends) adjustLimb(frame, b.limb, b.dXY, b.dYZ, b.dZX, 0.0f, 0);
    solvePose(frame);
    return frame;
}

// The frame after the reach, solved, as the command applies it.
Frame reached(const Frame& before, const ChainReach& reach) {
    Frame after = before;
    const ReachTurn& u = reach.upperTurn;
    const ReachTurn& l = reach.lowerTurn;
    adjustLimb(after, reach.upper, u.dXY, u.dYZ, u.dZX, 0.0f, 0);
    adjustLimb(after, reach.lower, l.dXY, l.dYZ, l.dZX, 0.0f, 0);
    solvePose(after);
    return after;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every limb but the chain's two keeps its angles, and every limb its
// length, bit for bit.
void expectOnlyTheChainTurned(const Frame& after, const Frame& before, const ChainReach& reach) {
    for (int i = 0; i < kLimbCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sameBits(after.limbs[i].length, before.limbs[i].length));
        if (i == reach.upper || i == reach.lower) continue;
        EXPECT_TRUE(sameBits(after.limbs[i].angleYZ, before.limbs[i].angleYZ));
        EXPECT_TRUE(sameBits(after.limbs[i].angleXY, before.limbs[i].angleXY));
        EXPECT_TRUE(sameBits(after.limbs[i].angleZX, before.limbs[i].angleZX));
    }
}

// The normal of the plane the chain bends in, pointing to the side fixed by
// the order start, joint, tip.
P bendNormal(const Frame& frame, std::int32_t upper, std::int32_t lower) {
    const P start = of(frame.limbs[kLimbParents[upper]].position);
    return unit(cross(minus(of(frame.limbs[upper].position), start), minus(of(frame.limbs[lower].position), start)));
}

struct ReachCase {
    const char* name;
    std::int32_t end;
    // The point relative to the chain's start joint: `along` its present
    // bend plane's in-plane axes (start to tip, and square to it towards the
    // joint) and `out` along the plane's normal.
    double along, across, out;
};

// Points a chain can reach: in its present plane, both sides of it, near
// the start joint and almost at full stretch.
const ReachCase kReachable[] = {
    {"hand in plane", ARMDOWNR, 0.9, 0.3, 0.0},      {"hand in plane, other side", ARMDOWNR, 0.5, -0.6, 0.0},
    {"hand out of plane", ARMDOWNR, 0.6, 0.2, 0.5},   {"hand behind the plane", ARMDOWNR, 0.4, 0.1, -0.7},
    {"hand near the shoulder", ARMDOWNR, 0.1, 0.05, 0.02}, {"hand almost straight", ARMDOWNR, 1.2, 0.1, 0.0},
    {"twisted arm", ARMDOWNL, 0.7, 0.3, 0.3},          {"lower leg end", LEGDOWNL, 1.2, 0.5, 0.0},
    {"lower leg end out of plane", LEGDOWNL, 0.8, 0.1, 0.9}, {"foot", FEETL, 1.0, 0.2, 0.4},
    {"foot of the straight leg", FEETR, 1.3, 0.3, 0.1},
};

// The world point a case names for frame `frame`.
P casePoint(const Frame& frame, const ReachCase& c, std::int32_t upper, std::int32_t lower) {
    const P start = of(frame.limbs[kLimbParents[upper]].position);
    const P tip = of(frame.limbs[lower].position);
    const P axis = unit(minus(tip, start));
    P normal = cross(minus(of(frame.limbs[upper].position), start), minus(tip, start));
    if (norm(normal) < 1e-6) normal = cross(axis, P{0.0, 0.0, 1.0});   // a straight chain: any plane through it
    normal = unit(normal);
    const P side = cross(normal, axis);
    return plus(start, plus(scaled(axis, c.along), plus(scaled(side, c.across), scaled(normal, c.out))));
}

TEST(LimbReachTest, AReachablePointIsReachedKeepingLengthsAndTheBendsSide) {
    const Frame before = bentFrame();
    for (const ReachCase& c : kReachable) {
        SCOPED_TRACE(c.name);
        std::int32_t upper, lower;
        ASSERT_TRUE(reachChainOf(c.end, &upper, &lower));
        const P point = casePoint(before, c, upper, lower);
        const ChainReach reach = reachPoint(before, c.end, vec(point));
        ASSERT_EQ(reach.upper, upper);
        ASSERT_EQ(reach.lower, lower);
        const Frame after = reached(before, reach);
        expectNear(of(after.limbs[c.end].position), point, 1e-4);
        expectOnlyTheChainTurned(after, before, reach);
        const double turned = dot(bendNormal(after, upper, lower), bendNormal(before, upper, lower));
        if (c.end == FEETR) continue;   // the standing leg is straight: no side to keep
        // In the present plane the chain stays in it, bending the same way;
        // out of it, the bend turns with the point but not over.
        if (c.out == 0.0) EXPECT_NEAR(turned, 1.0, 1e-4);
        else EXPECT_GT(turned, 0.0);
    }
}

TEST(LimbReachTest, APointOutOfReachGetsTheChainStraightTowardsIt) {
    const Frame before = bentFrame();
    const ReachCase far[] = {{"hand", ARMDOWNR, 2.0, 0.5, 0.3}, {"hand behind", ARMDOWNR, -1.0, -1.5, -2.0},
                             {"lower leg", LEGDOWNL, 3.0, 0.0, 0.0}, {"foot", FEETL, 0.5, 2.5, -1.0}};
    for (const ReachCase& c : far) {
        SCOPED_TRACE(c.name);
        std::int32_t upper, lower;
        ASSERT_TRUE(reachChainOf(c.end, &upper, &lower));
        const P point = casePoint(before, c, upper, lower);
        const Frame after = reached(before, reachPoint(before, c.end, vec(point)));
        const P start = of(before.limbs[kLimbParents[upper]].position);
        // The ankle is what goes straight for a foot; the foot keeps its direction.
        const P footOffset = minus(of(before.limbs[c.end].position), of(before.limbs[lower].position));
        const P goal = c.end == lower ? point : minus(point, footOffset);
        const P toward = unit(minus(goal, start));
        const double l1 = before.limbs[upper].length, l2 = before.limbs[lower].length;
        expectNear(of(after.limbs[upper].position), plus(start, scaled(toward, l1)), 1e-4);
        expectNear(of(after.limbs[lower].position), plus(start, scaled(toward, l1 + l2)), 1e-4);
        expectNear(minus(of(after.limbs[c.end].position), of(after.limbs[lower].position)), footOffset, 1e-5);
    }
}

// A point on the start joint: the chain folds as far as its lengths let it,
// the arm (upper longer than lower) with its hand 0.05 from the shoulder,
// the leg (equal limbs) with its ankle on the hip; nothing comes out NaN.
TEST(LimbReachTest, APointOnTheStartJointFoldsTheChain) {
    const Frame before = bentFrame();
    for (std::int32_t end : {ARMDOWNR, LEGDOWNL}) {
        SCOPED_TRACE(end);
        std::int32_t upper, lower;
        ASSERT_TRUE(reachChainOf(end, &upper, &lower));
        const Vec3 start = before.limbs[kLimbParents[upper]].position;
        const ChainReach reach = reachPoint(before, end, start);
        const Frame after = reached(before, reach);
        for (const Limb& limb : after.limbs) {
            EXPECT_TRUE(std::isfinite(limb.position.x) && std::isfinite(limb.position.y) &&
                        std::isfinite(limb.position.z));
        }
        const double gap = std::fabs(double(before.limbs[upper].length) - before.limbs[lower].length);
        EXPECT_NEAR(norm(minus(of(after.limbs[lower].position), of(start))), gap, 1e-4);
        expectOnlyTheChainTurned(after, before, reach);
    }
}

TEST(LimbReachTest, ALimbThatEndsNoChainIsNotTurned) {
    const Frame frame = bentFrame();
    for (std::int32_t limb : {ORIGIN, TORSO, WAIST, NECK, ARMUPR, ARMUPL, LEGUPR, LEGUPL}) {
        SCOPED_TRACE(limb);
        const ChainReach reach = reachPoint(frame, limb, Vec3{0.3f, 0.2f, 0.1f});
        EXPECT_EQ(reach.upper, ORIGIN);
        EXPECT_EQ(reach.upperTurn.dXY, 0.0f);
        EXPECT_EQ(reach.lowerTurn.dZX, 0.0f);
    }
}

// Under every camera the hand goes to the point under the pointer in the
// plane through the shoulder that faces the camera.
TEST(LimbReachTest, ADragReachesThePointerInThePlaneThroughTheShoulder) {
    const Frame before = bentFrame();
    const double offsets[][2] = {{30.0, 20.0}, {-25.0, 40.0}, {10.0, -35.0}};
    for (const CameraCase& c : kCameraCases) {
        SCOPED_TRACE(c.name);
        const ScreenCamera camera = cameraFor(c);
        const Vec3 shoulder = before.limbs[TORSO].position;
        double sx, sy;
        ASSERT_TRUE(camera.project(shoulder, &sx, &sy));
        for (const auto& o : offsets) {
            const double x = sx + o[0] * camera.pixelsPerUnit(c.distance) / 100.0;
            const double y = sy + o[1] * camera.pixelsPerUnit(c.distance) / 100.0;
            const Vec3 point = camera.pointInPlane(shoulder, x, y);
            ASSERT_LT(norm(minus(of(point), of(shoulder))), 1.2);
            const Frame after = reached(before, dragReach(before, ARMDOWNR, camera, x, y));
            expectNear(of(after.limbs[ARMDOWNR].position), of(point), 1e-4);
        }
    }
}

}  // namespace
