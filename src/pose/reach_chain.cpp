// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/reach_chain.h"

#include "pose/rig.h"

// A foot steps to its parent first: FEETR (12) gives lower LEGDOWNR (10), upper LEGUPR (6);
// ARMDOWNL (9) gives 9 and 5.
bool reachChainOf(std::int32_t end, std::int32_t* upper, std::int32_t* lower) {
    std::int32_t low;
    switch (end) {
    case ARMDOWNR:
    case ARMDOWNL:
    case LEGDOWNR:
    case LEGDOWNL: low = end; break;
    case FEETR:
    case FEETL: low = kLimbParents[end]; break;
    default: return false;
    }
    *lower = low;
    *upper = kLimbParents[low];
    return true;
}
