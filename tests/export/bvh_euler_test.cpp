// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/bvh_euler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

Rotation about(double ax, double ay, double az, double angle) {
    const double n = std::sqrt(ax * ax + ay * ay + az * az);
    const double s = std::sin(angle / 2.0) / n;
    return {std::cos(angle / 2.0), ax * s, ay * s, az * s};
}

// The rotation the channels stand for: Rz(z), then Rx(x), then Ry(y) multiplied.
Rotation fromAngles(const EulerZxy& e) { return about(0, 0, 1, e.z) * about(1, 0, 0, e.x) * about(0, 1, 0, e.y); }

// The largest distance between the turned images of the three axes.
double mismatch(const Rotation& a, const Rotation& b) {
    double worst = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        double u[3] = {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
        double v[3] = {u[0], u[1], u[2]};
        a.turn(u);
        b.turn(v);
        worst = std::max(worst, std::hypot(u[0] - v[0], u[1] - v[1], u[2] - v[2]));
    }
    return worst;
}

struct EulerCase {
    const char* name;
    Rotation rotation;
};

void PrintTo(const EulerCase& c, std::ostream* out) { *out << c.name; }

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, AnglesGiveTheRotationBack) {
    const Rotation& r = GetParam().rotation;
    const EulerZxy angles = eulerZxyNear(r, EulerZxy{});
    // Within a quarter turn of x by less than 1e-9 the kept y costs up to that much.
    EXPECT_LT(mismatch(fromAngles(angles), r), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, EulerRoundTrip,
    ::testing::Values(EulerCase{"identity", Rotation{}}, EulerCase{"aboutZ", about(0, 0, 1, 1.0)},
                      EulerCase{"aboutX", about(1, 0, 0, -2.0)}, EulerCase{"aboutY", about(0, 1, 0, 3.0)},
                      EulerCase{"halfTurnAboutDiagonal", about(1, 1, 1, kPi)},
                      EulerCase{"mixed", about(0.3, -0.5, 0.8, 2.2)},
                      // x a quarter turn: z and y turn about one axis.
                      EulerCase{"quarterXWithZY", about(0, 0, 1, 0.7) * about(1, 0, 0, kPi / 2) * about(0, 1, 0, -0.4)},
                      EulerCase{"minusQuarterX", about(0, 0, 1, -1.1) * about(1, 0, 0, -kPi / 2) * about(0, 1, 0, 2.0)},
                      EulerCase{"justShortOfQuarterX",
                                about(0, 0, 1, 0.2) * about(1, 0, 0, kPi / 2 - 1e-10) * about(0, 1, 0, 0.9)},
                      EulerCase{"negatedQuaternion", Rotation{-0.5, 0.5, -0.5, 0.5}}),
    [](const ::testing::TestParamInfo<EulerCase>& info) { return std::string(info.param.name); });

// A reader interpolates between samples: a rotation that turns steadily must
// give angles that move in small steps, through the quarter turn of x and
// past whole circles, never jumping to the other set of angles.
TEST(EulerNear, SteadyTurnGivesSteadyAngles) {
    EulerZxy previous;
    double biggestStep = 0.0;
    for (int i = 0; i <= 1000; ++i) {
        const double a = 4.0 * kPi * i / 1000.0;   // two whole turns
        const Rotation r = about(0, 0, 1, 0.3 + a / 3.0) * about(1, 0, 0, a) * about(0, 1, 0, -0.2 + a / 5.0);
        const EulerZxy angles = eulerZxyNear(r, previous);
        ASSERT_LT(mismatch(fromAngles(angles), r), 1e-9) << "step " << i;
        if (i > 0) {
            biggestStep = std::max({biggestStep, std::fabs(angles.z - previous.z), std::fabs(angles.x - previous.x),
                                    std::fabs(angles.y - previous.y)});
        }
        previous = angles;
    }
    EXPECT_LT(biggestStep, 0.05);
    // Two turns of x unwrapped, not folded back into one circle.
    EXPECT_NEAR(previous.x, 4.0 * kPi, 1e-6);
}

TEST(EulerNear, QuarterTurnOfXKeepsTheEarlierY) {
    const EulerZxy near{0.1, 1.5, 0.8};
    const Rotation r = about(0, 0, 1, 0.5) * about(1, 0, 0, kPi / 2) * about(0, 1, 0, 0.3);
    const EulerZxy angles = eulerZxyNear(r, near);
    EXPECT_DOUBLE_EQ(angles.y, near.y);
    EXPECT_LT(mismatch(fromAngles(angles), r), 1e-9);
}

}  // namespace
