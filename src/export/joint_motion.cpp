// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/joint_motion.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds a table of limb rotations and spans, one row per sample, from a sampler's poses, then
// marks the limbs whose length changes. Rows are filled in sample order, because a row may look
// back at the one before it, both to replace a turn that has no direction and to keep the sign of
// its quaternion. Readers use the table once collect has returned 0.
constexpr double kLengthTolerance = 1e-6;

bool isFinite(const double v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

double lengthOf(const float v[3]) {
    return std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
}

void store(LimbSample& sample, const Rotation& r, const double span[3]) {
    sample.rotation[0] = static_cast<float>(r.w);
    sample.rotation[1] = static_cast<float>(r.x);
    sample.rotation[2] = static_cast<float>(r.y);
    sample.rotation[3] = static_cast<float>(r.z);
    for (int i = 0; i < 3; ++i) sample.span[i] = static_cast<float>(span[i]);
}

}  // namespace

bool isLeaf(int limb) {
    for (int i = TORSO; i < kLimbCount; ++i) {
        if (kLimbParents[i] == limb) return false;
    }
    return true;
}

// Normalises again in double, since the stored floats are rounded and their norm is only close to
// 1. The division needs a non-zero entry, which the identity set at the start of collect and the
// normalised turns stored later provide.
Rotation JointMotion::rotation(std::int64_t k, int limb) const {
    const float* q = at(k, limb).rotation;
    Rotation r{q[0], q[1], q[2], q[3]};
    const double n = r.norm();
    return {r.w / n, r.x / n, r.y / n, r.z / n};
}

void JointMotion::span(std::int64_t k, int limb, double out[3]) const {
    const float* s = at(k, limb).span;
    for (int i = 0; i < 3; ++i) out[i] = s[i];
}

int JointMotion::collect(AnimationSampler& sampler, const ExportProgress& progress, Outcome* status,
                         std::int32_t figure) {
    rate = sampler.rate();
    placements.clear();
    sampleCount = sampler.count();
    endSeconds = sampler.exportMilliseconds() / 1000.0;
    // The loop below starts at TORSO, so ORIGIN's entries keep this identity and zero span.
    samples.assign(std::size_t(sampleCount) * kLimbCount, LimbSample{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}});
    for (std::int64_t k = 0; k < sampleCount; ++k) {
        const Frame& pose = sampler.poseAt(k, figure);
        const Placement& placement = sampler.placementAt(k, figure);
        // Allocated at the first placement that is not zero: if that is sample 5, samples 0 to 4
        // get their zero placements from this assign.
        if (!isZeroPlacement(placement) && placements.empty()) placements.assign(std::size_t(sampleCount), Placement{});
        if (!placements.empty()) placements[std::size_t(k)] = placement;
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            const std::int32_t parent = kLimbParents[limb];
            // Forward kinematics leaves ORIGIN's position alone: the figure's root is (0, 0, 0).
            const Vec3 start = parent == ORIGIN ? Vec3{} : pose.limbs[parent].position;
            const Vec3& end = pose.limbs[limb].position;
            const double span[3] = {double(end.x) - start.x, double(end.y) - start.y, double(end.z) - start.z};
            if (!isFinite(span)) {
                return status->failAt(kExportJointAtInfinity, sampler.timeOf(k), limb);
            }
            const Quaternion& q = pose.limbs[limb].orientation;
            Rotation r{q.w, q.x, q.y, q.z};
            const double n = r.norm();
            if (n > 0.0 && std::isfinite(n)) {
                r = {r.w / n, r.x / n, r.y / n, r.z / n};
            } else {
                // (0, 0, 0, 0), from the empty clipboard pasted or a blend
                // half way from q to -q, gives no direction and the limb no
                // extent: keep the turn it had.
                r = k > 0 ? rotation(k - 1, limb) : Rotation{};
            }
            double along[3] = {1.0, 0.0, 0.0};
            r.turn(along);
            // The factor is a half turn about local z, which sends +x to -x. With r the identity
            // and a span of (-2, 0, 0) the dot product is -2, and r becomes (0, 0, 0, 1). A zero
            // span gives 0 and leaves r alone.
            if (along[0] * span[0] + along[1] * span[1] + along[2] * span[2] < 0.0) r = r * Rotation{0.0, 0.0, 0.0, 1.0};
            if (k > 0) {
                // q and -q are one turn; readers interpolate between
                // neighbours, so keep them on the same side.
                const Rotation before = rotation(k - 1, limb);
                if (before.w * r.w + before.x * r.x + before.y * r.y + before.z * r.z < 0.0) {
                    r = {-r.w, -r.x, -r.y, -r.z};
                }
            }
            store(samples[std::size_t(k) * kLimbCount + limb], r, span);
        }
        if (progress.advance(k + 1, 2 * sampleCount, status) != 0) return -1;
    }
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        const double first = lengthOf(at(0, limb).span);
        // A limb 50 units long may drift by 5e-5; one of 0.2 units gets the floor of 1e-6. Sample
        // 0 is the reference, so there must be at least one sample.
        const double tolerance = kLengthTolerance * std::max(1.0, first);
        lengthVaries[limb] = false;
        for (std::int64_t k = 1; k < sampleCount && !lengthVaries[limb]; ++k) {
            lengthVaries[limb] = std::fabs(lengthOf(at(k, limb).span) - first) > tolerance;
        }
    }
    return 0;
}
