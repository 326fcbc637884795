// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/orientation_builder.h"

#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

Frame poseAt(float base) {
    Frame frame;
    for (int j = 0; j < kLimbCount; ++j) {
        frame.limbs[j].angleXY = base + 0.1f * float(j);
        frame.limbs[j].angleYZ = -base + 0.05f * float(j);
        frame.limbs[j].angleZX = 0.5f * float(j);
    }
    return frame;
}

// Each orientation as fromAngles builds it on its own, cache zeroed.
::testing::AssertionResult builtAsFromAngles(const Frame& frame) {
    for (int j = 0; j < kLimbCount; ++j) {
        const Limb& limb = frame.limbs[j];
        Quaternion expected;
        expected.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);
        if (!sameQuaternion(limb.orientation, expected)) {
            return ::testing::AssertionFailure() << "limb " << kLimbNames[j] << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Frames that repeat the previous one's angles in part, in whole, or with
// values that compare equal but differ in their bits (0 and -0), and NaNs.
TEST(OrientationBuilder, BuildsEveryFrameAsFromAnglesWhateverTheFrameBeforeIt) {
    std::vector<Frame> frames;
    frames.push_back(poseAt(0.3f));
    frames.push_back(frames.back());                      // all repeated
    frames.push_back(frames.back());
    frames.back().limbs[ARMUPR].angleYZ = 1.75f;          // one angle changed
    frames.push_back(frames.back());
    frames.back().limbs[NECK].angleXY = 0.0f;
    frames.push_back(frames.back());
    frames.back().limbs[NECK].angleXY = -0.0f;            // equal, other bits
    frames.push_back(frames.back());
    frames.back().limbs[FEETL].angleZX = std::numeric_limits<float>::quiet_NaN();
    frames.push_back(frames.back());                      // NaN repeated
    frames.push_back(poseAt(-2.0f));                      // every limb changed

    OrientationBuilder builder;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        SCOPED_TRACE(k);
        Frame frame = frames[k];
        // Whatever was there before, including an active slerp cache.
        for (Limb& limb : frame.limbs) limb.orientation.prepareSlerp(Quaternion(0.5f, 0.5f, 0.5f, 0.5f));
        frame.limbs[TORSO].orientation = Quaternion(9, 9, 9, 9);
        builder.build(frame);
        EXPECT_TRUE(builtAsFromAngles(frame));
    }
}

// Only orientations change; everything else of the frame stays.
TEST(OrientationBuilder, WritesNothingButTheOrientations) {
    Frame frame = poseAt(1.0f);
    rebuildHierarchy(frame, kLimbParents);
    frame.interval = 40;
    frame.limbs[ARMUPR].position = Vec3{1, 2, 3};
    frame.limbs[ARMUPR].targetLength = 0.5f;
    Frame expected = frame;
    for (Limb& limb : expected.limbs) limb.orientation.fromAngles(limb.angleXY, limb.angleYZ, limb.angleZX);

    OrientationBuilder().build(frame);
    EXPECT_TRUE(sameFrame(frame, expected));
}
