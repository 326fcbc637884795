// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/sampling.h"

#include "anim/easing.h"
#include "pose/kinematics.h"

#include <algorithm>
#include <cmath>

namespace {

// Sample counts stay within what every writer can number.
constexpr std::int64_t kMostSamples = 2147483647;

// An animation is turned into poses at evenly spaced times. plan checks the request, copies the
// sequence, sums the intervals into frameStarts and fixes the sample count; it must succeed before
// anything is sampled. poseAt then turns a sample number into a time, momentAt turns the time into
// a frame and blend factor, and the copied sequence blends and solves the pose. Lookups share
// cursor, which changes even in const methods, so a sampler holds state between calls.
std::int64_t samplesBefore(double endMilliseconds, std::int32_t rate) {
    const auto timeOf = [rate](std::int64_t k) { return double(k) * 1000.0 / double(rate); };
    // A first estimate, corrected by the loops with the same formula as the sampler's timeOf, so
    // rounding cannot add or lose a sample. At 30 per second, 100 ms gives 3 samples, as the one
    // at exactly 100 ms is outside; 101 ms starts at 3 and is raised to 4.
    std::int64_t n = static_cast<std::int64_t>(std::floor(endMilliseconds * rate / 1000.0));
    while (timeOf(n) < endMilliseconds) ++n;
    while (n > 0 && timeOf(n - 1) >= endMilliseconds) --n;
    return n;
}

}  // namespace

std::int64_t AnimationSampler::plan(const FrameSequence& source, const SamplingOptions& wanted,
                                    Outcome* status) {
    return plan(Scene::ofSequence(source), wanted, status);
}

std::int64_t AnimationSampler::plan(const Scene& source, const SamplingOptions& wanted, Outcome* status) {
    sampleCount = 0;
    if (source.count() == 0) return status->fail(kExportNoFrames);
    if (wanted.rate < kMinRate || wanted.rate > kMaxRate) {
        return status->failWith(kExportRateOutOfRange, wanted.rate);
    }
    if (!std::isfinite(wanted.durationLimit) || wanted.durationLimit < 0.0) {
        return status->fail(kExportNegativeDuration);
    }
    double end = 0.0;
    std::vector<double> starts;
    starts.reserve(std::size_t(source.count()) + 1);
    for (std::int32_t i = 0; i < source.count(); ++i) {
        starts.push_back(end);
        // As the playback clock takes it: a negative interval is a long one.
        end += double(static_cast<std::uint32_t>(source.interval(i)));
    }
    starts.push_back(end);
    if (end == 0.0) return status->fail(kExportEmptyLoop);
    const double limit = wanted.durationLimit * 1000.0;
    if (limit == 0.0 && end > kLongestLoopMilliseconds) {
        return status->failAt(kExportLoopTooLong, end);
    }
    const double exported = limit > 0.0 ? std::min(limit, end) : end;
    const std::int64_t samples = samplesBefore(exported, wanted.rate);
    if (samples > kMostSamples) {
        return status->failWith(kExportTooManySamples, kMostSamples);
    }

    // Outside the editor nothing has filled the table the clock eases with.
    if (easingTable[LINEAR] == nullptr || easingTable[SINUS] == nullptr) fillEasingTable();
    scene_ = source;
    // Each figure blends into a copy of its own blend frame, which carries
    // the parents that drawing joins the joints by.
    poses_.clear();
    for (std::int32_t f = 0; f < scene_.figureCount(); ++f) poses_.push_back(scene_.poses(f).blendFrame);
    placements_.assign(std::size_t(scene_.figureCount()), Placement{});
    blended_ = -1;
    options = wanted;
    frameStarts = std::move(starts);
    loopLength = end;
    cursor = 0;
    // A limit shorter than the first sample's spacing still gives sample 0.
    sampleCount = std::max<std::int64_t>(samples, 1);
    *status = Outcome{};
    return sampleCount;
}

double AnimationSampler::exportMilliseconds() const {
    const double limit = options.durationLimit * 1000.0;
    return limit > 0.0 ? std::min(limit, loopLength) : loopLength;
}

std::int32_t AnimationSampler::frameAtTime(double milliseconds) const {
    const auto within = [this, milliseconds](std::int32_t i) {
        return frameStarts[i] <= milliseconds && milliseconds < frameStarts[i + 1];
    };
    if (within(cursor)) return cursor;
    if (cursor + 1 < scene_.count() && within(cursor + 1)) return ++cursor;
    // The frame whose start is the last one at or before the time: frames of
    // interval 0 share their start with the next and are passed over.
    const auto after = std::upper_bound(frameStarts.begin(), frameStarts.end() - 1, milliseconds);
    cursor = static_cast<std::int32_t>(after - frameStarts.begin()) - 1;
    cursor = std::clamp(cursor, 0, scene_.count() - 1);
    return cursor;
}

SampleMoment AnimationSampler::momentAt(double milliseconds) const {
    SampleMoment moment;
    moment.frame = frameAtTime(milliseconds);
    const double interval = frameStarts[moment.frame + 1] - frameStarts[moment.frame];
    const double elapsed = milliseconds - frameStarts[moment.frame];
    const std::int64_t halfCycles = halfCycleDivisor(std::max(scene_.frequency(moment.frame), 1));
    const double length = interval / double(halfCycles);
    // The half cycle that holds the time, kept exact against the division's
    // rounding: its start is at or before the time and its end after it.
    std::int64_t half = static_cast<std::int64_t>(std::floor(elapsed / length));
    if (elapsed - double(half) * length < 0.0) --half;
    if (elapsed - double(half) * length >= length) ++half;
    half = std::clamp<std::int64_t>(half, 0, halfCycles - 1);
    const double progress = std::clamp((elapsed - double(half) * length) / length, 0.0, 1.0);
    const float eased = easingFor(scene_.easing(moment.frame))(0.0f, 1.0f, static_cast<float>(progress));
    moment.factor = half % 2 == 1 ? 1.0f - eased : eased;
    return moment;
}

void AnimationSampler::blendSample(std::int64_t k) {
    if (k == blended_) return;
    const SampleMoment moment = momentAt(timeOf(k));
    if (!scene_.isPrepared(moment.frame)) scene_.prepareBlend(moment.frame);
    scene_.blend(moment.frame, moment.factor, poses_.data(), placements_.data());
    for (Frame& pose : poses_) solvePose(pose);
    blended_ = k;
}

const Frame& AnimationSampler::poseAt(std::int64_t k, std::int32_t figure) {
    blendSample(k);
    return poses_[std::size_t(figure)];
}

const Placement& AnimationSampler::placementAt(std::int64_t k, std::int32_t figure) {
    blendSample(k);
    return placements_[std::size_t(figure)];
}

void AnimationSampler::placedJointsAt(std::int64_t k, std::int32_t figure, Vec3 (&placed)[kLimbCount]) {
    blendSample(k);
    placeJoints(poses_[std::size_t(figure)], placements_[std::size_t(figure)], placed);
}
