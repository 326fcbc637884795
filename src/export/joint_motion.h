// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "anim/placement.h"
#include "export/export_request.h"
#include "export/rotation.h"
#include "export/sampling.h"
#include "pose/rig.h"

#include <cstdint>
#include <vector>

// One limb in one sample: its orientation in the world, turned half round
// where its length is negative so that the limb always lies along its local
// +x, and its span from its start (the parent's end, or ORIGIN) to its end.
// Float, the model's own precision.
struct LimbSample {
    float rotation[4];  // w, x, y, z, unit length
    float span[3];      // model units
};

// The motion of the rig over all samples of an export, as the BVH and glTF
// writers read it.
struct JointMotion {
    std::int32_t rate = 30;
    std::int64_t sampleCount = 0;
    // Seconds from the first sample to the end of what is exported: of the
    // loop, or of the duration limit.
    double endSeconds = 0.0;
    // sampleCount rows of kLimbCount; ORIGIN's entries are the identity and no span.
    std::vector<LimbSample> samples;
    // Where the figure stands in each sample: ORIGIN's move and turn in the
    // scene. Empty when every one is zero, as in an animation file's export.
    std::vector<Placement> placements;
    // The limb's length departs somewhere from its length in sample 0 by
    // more than one millionth (of the length, or of a unit for short limbs):
    // below that a writer may hold it fixed and stay well within the 1e-4
    // that readers are compared to.
    bool lengthVaries[kLimbCount] = {};

    // Takes every sample of figure `figure` of a planned sampler, in order,
    // telling `progress` k + 1 of twice the count after sample k: the writers
    // report the second half. Returns 0, or -1 with the reason when a joint
    // lies at infinity (lengths near the float limit, which a file may hold).
    int collect(AnimationSampler& sampler, const ExportProgress& progress, Outcome* status,
                std::int32_t figure = 0);
    // The figure's placement in sample k (zero when `placements` is empty).
    Placement placement(std::int64_t k) const {
        return placements.empty() ? Placement{} : placements[std::size_t(k)];
    }

    const LimbSample& at(std::int64_t k, int limb) const { return samples[std::size_t(k) * kLimbCount + limb]; }
    Rotation rotation(std::int64_t k, int limb) const;
    void span(std::int64_t k, int limb, double out[3]) const;
};

// No limb hangs from `limb`: its end is an end of the figure.
bool isLeaf(int limb);
