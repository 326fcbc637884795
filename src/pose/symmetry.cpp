// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/symmetry.h"

namespace {

// A limb points along its orientation's +x: Ry(zx) Rx(yz) Rz(xy) x. Its
// reflection across x = 0 is reached two ways: xy -> c - xy with zx negated,
// or zx -> c - zx with yz negated, c an odd multiple of pi. Each is a linear
// map of the orientation's quaternion, so a transition between two
// reflected frames plays as the reflected transition, turning the other way
// round. The way and c of each pair are the ones that map the standing pose
// onto itself: limbs that hang or rise keep their usual angles, and a
// mirrored frame turns no limb the long way to its unmirrored neighbours.
enum class Turn { AboutZ, AboutY };

struct Reflection {
    LimbId partner;
    Turn turn;
    double halfTurn;
};

constexpr double kPi = 3.14159265358979323846;

constexpr Reflection kReflections[kLimbCount] = {
    {ORIGIN, Turn::AboutZ, kPi},    {TORSO, Turn::AboutZ, kPi},     {WAIST, Turn::AboutZ, -kPi},
    {NECK, Turn::AboutZ, kPi},      {ARMUPL, Turn::AboutZ, -kPi},   {ARMUPR, Turn::AboutZ, -kPi},
    {LEGUPL, Turn::AboutZ, -kPi},   {LEGUPR, Turn::AboutZ, -kPi},   {ARMDOWNL, Turn::AboutZ, -kPi},
    {ARMDOWNR, Turn::AboutZ, -kPi}, {LEGDOWNL, Turn::AboutZ, -kPi}, {LEGDOWNR, Turn::AboutZ, -kPi},
    {FEETL, Turn::AboutY, -kPi},    {FEETR, Turn::AboutY, -kPi},
};

BodySide sideOf(std::int32_t limb) {
    switch (limb) {
    case ARMUPL:
    case LEGUPL:
    case ARMDOWNL:
    case LEGDOWNL:
    case FEETL: return BodySide::Left;
    default: return BodySide::Right;  // or the middle, which callers leave out first
    }
}

bool onMiddle(std::int32_t limb) { return kReflections[limb].partner == limb; }

float reflected(double halfTurn, float angle) { return static_cast<float>(halfTurn - double(angle)); }

// `target` becomes `source` reflected, by the target's way.
void reflectInto(std::int32_t target, const Limb& source, Limb& out) {
    const Reflection& r = kReflections[target];
    if (r.turn == Turn::AboutZ) {
        out.angleXY = reflected(r.halfTurn, source.angleXY);
        out.angleYZ = source.angleYZ;
        out.angleZX = -source.angleZX;
    } else {
        out.angleXY = source.angleXY;
        out.angleYZ = -source.angleYZ;
        out.angleZX = reflected(r.halfTurn, source.angleZX);
    }
    out.length = source.length;
    out.orientation.fromAngles(out.angleXY, out.angleYZ, out.angleZX);
}

}  // namespace

LimbId mirrorPartner(std::int32_t limb) { return kReflections[limb].partner; }

void mirrorPose(Frame& frame) {
    const Frame original = frame;
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        reflectInto(limb, original.limbs[mirrorPartner(limb)], frame.limbs[limb]);
    }
}

void copySide(Frame& frame, BodySide from) {
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        if (onMiddle(limb) || sideOf(limb) == from) continue;
        reflectInto(limb, frame.limbs[mirrorPartner(limb)], frame.limbs[limb]);
    }
}

void mirrorOntoPartner(Frame& frame, std::int32_t limb) {
    if (onMiddle(limb)) return;
    const std::int32_t partner = mirrorPartner(limb);
    reflectInto(partner, frame.limbs[limb], frame.limbs[partner]);
}
