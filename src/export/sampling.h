// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/outcome.h"
#include "anim/placement.h"
#include "anim/scene.h"
#include "pose/frame.h"

#include <cstdint>
#include <vector>

// Samples an animation the way playback plays it on an ideal clock, one that
// ticks at every instant and is never late.
//
// One loop runs from frame 0's start until playback jumps back to frame 0:
// every frame's interval in turn (taken as unsigned milliseconds, as the
// playback clock takes it), the last frame holding its own pose for its
// interval. Frame i's interval is cut into 2 * frequency - 1 half cycles of
// exactly interval / (2 * frequency - 1) milliseconds each, running forward,
// back, forward, ...; within a half cycle the linear progress goes through
// the frame's easing, and a backward half cycle uses 1 - eased. A frequency
// below 1 is sampled as 1. A frame of interval 0 takes no time and is never
// sampled.
//
// Sample k lies at the exact time k / rate seconds (a double, not rounded to
// milliseconds) and is taken for every such time before the end of the loop,
// or before the duration limit when that comes first. A time on the border of
// two frames belongs to the frame that starts there. Each sample is the pose
// FrameSequence::blend gives for that frame and factor, solved by the model's
// forward kinematics; in a scene, every figure's pose and placement as
// Scene::blend gives them at the one frame and factor.
struct SamplingOptions {
    std::int32_t rate = 30;        // samples per second, kMinRate to kMaxRate
    double durationLimit = 0.0;    // seconds from the loop's start; 0 for none
};

constexpr std::int32_t kMinRate = 1;
constexpr std::int32_t kMaxRate = 120;
// Longer loops are refused unless a duration limit is given.
constexpr double kLongestLoopMilliseconds = 20.0 * 60.0 * 1000.0;

// Where playback is at one moment: frame `frame` blended toward the next by
// `factor`.
struct SampleMoment {
    std::int32_t frame = 0;
    float factor = 0.0f;
};

struct AnimationSampler {
    // Copies `sequence`, whose hierarchy and orientations must be built (as
    // loadReplacing and rebuildHierarchy leave them), so that sampling never
    // touches the document, its blend frame or its prepared transition.
    // Returns the number of samples (at least 1), or -1 with the reason in
    // `status`: no frames, a loop of no length, a rate outside 1 to 120, a
    // negative or non-finite limit, or a loop over 20 minutes without a limit
    // (the reason names the loop's length).
    std::int64_t plan(const FrameSequence& sequence, const SamplingOptions& options,
                      Outcome* status);
    // The same for every figure of a scene (hierarchies built, as loadScene
    // leaves them); a sequence is sampled as the one-figure scene of it.
    std::int64_t plan(const Scene& scene, const SamplingOptions& options, Outcome* status);

    std::int64_t count() const { return sampleCount; }
    std::int32_t rate() const { return options.rate; }
    // Milliseconds from the loop's start to sample k.
    double timeOf(std::int64_t k) const { return double(k) * 1000.0 / double(options.rate); }
    // Length of one loop, and of what is exported, in milliseconds.
    double loopMilliseconds() const { return loopLength; }
    double exportMilliseconds() const;

    // The frame and factor playback shows `milliseconds` after the loop's
    // start, 0 <= milliseconds < loopMilliseconds().
    SampleMoment momentAt(double milliseconds) const;
    // Sample k's pose of figure 0, joints solved; valid until the next call.
    // Fastest when the samples are taken in order.
    const Frame& poseAt(std::int64_t k) { return poseAt(k, 0); }
    // Figure `figure`'s pose in sample k, joints solved as the figure's own
    // kinematics leave them (ORIGIN at (0, 0, 0)), and its placement there.
    // Every figure of sample k is blended at once: valid until a call for
    // another sample.
    const Frame& poseAt(std::int64_t k, std::int32_t figure);
    const Placement& placementAt(std::int64_t k, std::int32_t figure);
    // The figure's joints in the scene in sample k, as placeJoints puts them.
    void placedJointsAt(std::int64_t k, std::int32_t figure, Vec3 (&placed)[kLimbCount]);

    std::int32_t figureCount() const { return scene_.figureCount(); }
    // The sampled copy: frame settings, names and rig for the writers.
    const FrameSequence& animation() const { return scene_.poses(0); }
    const Scene& scene() const { return scene_; }

private:
    std::int32_t frameAtTime(double milliseconds) const;
    void blendSample(std::int64_t k);

    Scene scene_;
    std::vector<Frame> poses_;            // per figure, sample `blended_`'s
    std::vector<Placement> placements_;
    std::int64_t blended_ = -1;
    SamplingOptions options;
    std::vector<double> frameStarts;   // milliseconds; one entry per frame, then the loop's end
    double loopLength = 0.0;
    std::int64_t sampleCount = 0;
    mutable std::int32_t cursor = 0;   // the frame of the latest lookup
};
