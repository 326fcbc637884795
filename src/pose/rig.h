// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The fixed 14-limb skeleton. Every limb but ORIGIN hangs from a limb with a
// smaller index; ORIGIN is its own parent and has no extent.
enum LimbId : std::int32_t {
    ORIGIN = 0,
    TORSO,
    WAIST,
    NECK,
    ARMUPR,
    ARMUPL,
    LEGUPR,
    LEGUPL,
    ARMDOWNR,
    ARMDOWNL,
    LEGDOWNR,
    LEGDOWNL,
    FEETR,
    FEETL,
};

constexpr int kLimbCount = 14;

// The head: a sphere of this radius, centred this far beyond NECK's end along
// NECK. The preview draws it, picking hits it, the glTF figure carries it.
constexpr double kHeadRadius = 0.4;

constexpr std::int32_t kLimbParents[kLimbCount] = {0, 0, 0, 1, 1, 1, 2, 2, 4, 5, 6, 7, 10, 11};

// The upper-case names the panel and the files' readers use, indexed by LimbId.
constexpr const char* kLimbNames[kLimbCount] = {
    "ORIGIN", "TORSO",    "WAIST",    "NECK",     "ARMUPR", "ARMUPL", "LEGUPR",
    "LEGUPL", "ARMDOWNR", "ARMDOWNL", "LEGDOWNR", "LEGDOWNL", "FEETR", "FEETL",
};
