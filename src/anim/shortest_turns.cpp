// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/shortest_turns.h"

#include "anim/long_turns.h"
#include "pose/kinematics.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kFullTurn = 2.0 * kHalfTurn;

double farthestJointMove(const Frame& a, const Frame& b) {
    double farthest = 0.0;
    for (int k = TORSO; k < kLimbCount; ++k) {
        const Vec3 d = a.limbs[k].position - b.limbs[k].position;
        farthest = std::fmax(farthest, std::fmax(std::fabs(d.x), std::fmax(std::fabs(d.y), std::fabs(d.z))));
    }
    return farthest;
}

float turnedTowardsZero(float angle) {
    return static_cast<float>(double(angle) + (angle > 0.0f ? -kFullTurn : kFullTurn));
}

// Limb k of `frame` turning the other way round to every neighbour: of its
// three angles the one that ends nearest zero, which keeps the panel's
// values readable (1350 becomes -2250, not a twist of -3600); of equals, the
// one whose full turn moves the solved joints least.
void reverseLimb(Frame& frame, std::int32_t k) {
    Frame solved = frame;
    solvePose(solved);
    Limb best = frame.limbs[k];
    float bestSize = INFINITY;
    double bestMove = INFINITY;
    for (int which = 0; which < 3; ++which) {
        Frame trial = frame;
        Limb& limb = trial.limbs[k];
        float* angles[3] = {&limb.angleXY, &limb.angleYZ, &limb.angleZX};
        *angles[which] = turnedTowardsZero(*angles[which]);
        const float size = std::fabs(*angles[which]);
        limb.orientation.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
        Frame trialSolved = trial;
        solvePose(trialSolved);
        const double move = farthestJointMove(solved, trialSolved);
        if (size < bestSize || (size == bestSize && move < bestMove)) {
            bestSize = size;
            bestMove = move;
            best = limb;
        }
    }
    frame.limbs[k] = best;
}

bool limbTurnsLong(const Frame& from, const Frame& to, std::int32_t k) {
    return orientationSweep(from.limbs[k].orientation, to.limbs[k].orientation) > kHalfTurn;
}

// The facing of `moved` by the full turns that bring it within a half turn
// of `towards`.
void bringFacingNear(Placement& moved, const Placement& towards) {
    if (!(facingSweep(towards, moved) > kHalfTurn)) return;
    const double turns = std::nearbyint((double(towards.facing) - double(moved.facing)) / kFullTurn);
    moved.facing = static_cast<float>(double(moved.facing) + turns * kFullTurn);
}

// One figure's frames from `low` to `high`, the range with the neighbours it
// has, as copies; the range's are written back.
struct FigureRun {
    std::vector<Frame> poses;
    std::vector<Placement> placements;
    std::vector<bool> changed;   // a pose to write back
};

}  // namespace

std::int32_t shortenTurns(Scene& scene, std::int32_t first, std::int32_t count) {
    if (count <= 0 || first < 0 || first + count > scene.count()) return 0;
    const std::int32_t last = first + count - 1;
    const std::int32_t low = first > 0 ? first - 1 : first;
    const std::int32_t high = last + 1 < scene.count() ? last + 1 : last;
    // From a kept frame before the range forwards; with only a kept frame
    // after it, backwards from there, so that no transition stays long.
    const bool backwards = first == low && last != high;
    std::int32_t stillLong = 0;
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        FigureRun run;
        for (std::int32_t i = low; i <= high; ++i) {
            run.poses.push_back(scene.frameAt(f, i));
            run.placements.push_back(scene.placementAt(f, i));
            run.changed.push_back(false);
        }
        const auto at = [low](std::int32_t i) { return std::size_t(i - low); };
        for (std::int32_t step = 0; step < count; ++step) {
            const std::int32_t i = backwards ? last - step : first + step;
            const std::int32_t neighbour = backwards ? i + 1 : i - 1;
            if (neighbour < low || neighbour > high) continue;
            Frame& pose = run.poses[at(i)];
            const Frame& other = run.poses[at(neighbour)];
            for (std::int32_t k = TORSO; k < kLimbCount; ++k) {
                const bool longTurn = backwards ? limbTurnsLong(pose, other, k) : limbTurnsLong(other, pose, k);
                if (!longTurn) continue;
                reverseLimb(pose, k);
                run.changed[at(i)] = true;
            }
            bringFacingNear(run.placements[at(i)], run.placements[at(neighbour)]);
        }
        for (std::int32_t i = first; i <= last; ++i) {
            if (run.changed[at(i)]) scene.assignPose(f, i, run.poses[at(i)]);
            scene.setPlacement(f, i, run.placements[at(i)]);
        }
        for (std::int32_t i = low; i < high; ++i) {
            const LongTurns turns = longTurns(run.poses[at(i)], run.poses[at(i + 1)], run.placements[at(i)],
                                              run.placements[at(i + 1)]);
            for (std::int32_t k = TORSO; k < kLimbCount; ++k) stillLong += turns.limb(k) ? 1 : 0;
            stillLong += turns.facing ? 1 : 0;
        }
    }
    return stillLong;
}
