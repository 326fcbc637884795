// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/fit_camera.h"

#include "pose/ball_fit.h"
#include "preview/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// The share of the picture's half width and height the motion may fill.
constexpr double kFilled = 0.9;

// p in the camera's turned axes, as applyCamera turns it: about x by the
// pitch, then about y by the yaw.
void turned(const ExportView& view, const Vec3& p, double out[3]) {
    const double pitch = double(view.pitch) * kDegree;
    const double yaw = double(view.yaw) * kDegree;
    const double y1 = double(p.y) * std::cos(pitch) - double(p.z) * std::sin(pitch);
    const double z1 = double(p.y) * std::sin(pitch) + double(p.z) * std::cos(pitch);
    out[0] = double(p.x) * std::cos(yaw) + z1 * std::sin(yaw);
    out[1] = y1;
    out[2] = -double(p.x) * std::sin(yaw) + z1 * std::cos(yaw);
}

// Back from the turned axes into the model's.
Vec3 unturned(const ExportView& view, const double q[3]) {
    const double pitch = double(view.pitch) * kDegree;
    const double yaw = double(view.yaw) * kDegree;
    const double x = q[0] * std::cos(yaw) - q[2] * std::sin(yaw);
    const double z1 = q[0] * std::sin(yaw) + q[2] * std::cos(yaw);
    const double y = q[1] * std::cos(pitch) + z1 * std::sin(pitch);
    const double z = -q[1] * std::sin(pitch) + z1 * std::cos(pitch);
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

bool isFinite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

CameraAim fitCamera(AnimationSampler& sampler, const ExportView& view) {
    // Every joint and head centre of the motion in the turned axes, each
    // with its radius: 0 for a joint, the head's for the ball it is drawn as.
    double lo[3], hi[3];
    std::fill(lo, lo + 3, std::numeric_limits<double>::infinity());
    std::fill(hi, hi + 3, -std::numeric_limits<double>::infinity());
    std::vector<double> points;
    Vec3 joints[kLimbCount];
    for (std::int64_t k = 0; k < sampler.count(); ++k) {
        for (std::int32_t f = 0; f < sampler.figureCount(); ++f) {
            sampler.placedJointsAt(k, f, joints);
            for (int j = 0; j <= kLimbCount; ++j) {
                const Vec3 p = j < kLimbCount ? joints[j] : headCentreOf(joints);
                if (!isFinite(p)) continue;
                double q[3];
                turned(view, p, q);
                for (int i = 0; i < 3; ++i) {
                    lo[i] = std::min(lo[i], q[i]);
                    hi[i] = std::max(hi[i], q[i]);
                }
                points.insert(points.end(), q, q + 3);
                points.push_back(j < kLimbCount ? 0.0 : kHeadRadius);
            }
        }
    }
    CameraAim aim;
    if (points.empty()) return aim;
    const double centre[3] = {0.5 * (lo[0] + hi[0]), 0.5 * (lo[1] + hi[1]), 0.5 * (lo[2] + hi[2])};
    aim.target = unturned(view, centre);
    const double tanHalfHeight = std::tan(0.5 * kFieldOfViewDegrees * kDegree) * kFilled;
    const double tanHalfWidth = tanHalfHeight * double(view.width) / double(view.height);
    double distance = 0.0;
    for (std::size_t i = 0; i < points.size(); i += 4) {
        distance = std::max(distance, ballFitDistance(points[i] - centre[0], points[i + 1] - centre[1],
                                                      points[i + 2] - centre[2], points[i + 3], tanHalfWidth,
                                                      tanHalfHeight, kNearPlane));
    }
    aim.distance = static_cast<float>(distance);
    return aim;
}

CameraAim aimFor(AnimationSampler& sampler, const ExportView& view) {
    if (view.fit) return fitCamera(sampler, view);
    CameraAim aim;
    aim.distance = view.distance;
    return aim;
}
