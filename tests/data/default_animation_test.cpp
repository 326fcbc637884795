// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped default animation: the committed file is exactly what the
// generator writes, and every pose it shows, key frames and the in-between
// poses of playback alike, is one a person could stand in.

#include "anim/frame_sequence.h"
#include "pose/quaternion.h"
#include "pose/rig.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// Runs the generator with `args` and returns its exit status, -1 if it did
// not exit normally.
int runGenerator(std::vector<std::string> args) {
    args.insert(args.begin(), MAKE_DEFAULT_ANIMATION);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// What the preview's camera sees at its start: 4 units away, 90 degrees of
// vertical field of view on an 800 by 600 window.
bool inStartView(const Vec3& p) {
    const double depth = 4.0 - p.z;
    return depth > 1.0 && std::fabs(p.y) < depth && std::fabs(p.x) < depth * 4.0 / 3.0;
}

Vec3 headTop(const Frame& frame) {
    const Vec3& neck = frame.limbs[NECK].position;
    Vec3 up = neck - frame.limbs[TORSO].position;
    normalize(up);
    Vec3 top = neck;
    top += up * 0.8f;  // the head's centre is 0.4 beyond the neck, its radius 0.4
    return top;
}

// A solved pose in which a figure could stand: head up, feet down, every
// limb of some length and all of it in front of the camera.
void expectSanePose(const Frame& frame, const std::string& where) {
    SCOPED_TRACE(where);
    for (int i = TORSO; i < kLimbCount; ++i) {
        EXPECT_GT(frame.limbs[i].length, 0.0f) << kLimbNames[i];
        EXPECT_TRUE(inStartView(frame.limbs[i].position)) << kLimbNames[i] << " is out of view";
    }
    EXPECT_TRUE(inStartView(headTop(frame))) << "the head is out of view";
    const float torsoStart = frame.limbs[ORIGIN].position.y;
    const float waist = frame.limbs[WAIST].position.y;
    EXPECT_GT(frame.limbs[NECK].position.y, torsoStart);
    EXPECT_GT(frame.limbs[NECK].position.y, waist);
    EXPECT_LT(frame.limbs[FEETR].position.y, waist);
    EXPECT_LT(frame.limbs[FEETL].position.y, waist);
    EXPECT_LT(frame.limbs[LEGUPR].position.y, waist) << "right knee above the waist";
    EXPECT_LT(frame.limbs[LEGUPL].position.y, waist) << "left knee above the waist";
}

class ShippedAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        Outcome status;
        ASSERT_EQ(sequence.load(SHIPPED_DEFAULT_ANIMATION, &status), 0) << describe(status);
        sequence.rebuildHierarchy(kLimbParents);
    }

    FrameSequence sequence;
};

TEST(DefaultAnimationGenerator, WritesTheCommittedFile) {
    TempDir dir("zorvalit-data");
    ASSERT_FALSE(dir.path.empty());
    const std::string written = dir.file("generic.sff");
    ASSERT_EQ(runGenerator({written}), 0);
    const std::string committed = readFile(SHIPPED_DEFAULT_ANIMATION);
    ASSERT_FALSE(committed.empty());
    EXPECT_TRUE(readFile(written) == committed)
        << "data/generic.sff is not what tools/make_default_animation writes; "
           "rebuild the update-default-animation target";
}

TEST(DefaultAnimationGenerator, FailsOnAFileItCannotWrite) {
    TempDir dir("zorvalit-data");
    ASSERT_FALSE(dir.path.empty());
    EXPECT_EQ(runGenerator({dir.file("missing/generic.sff")}), 1);
    EXPECT_EQ(runGenerator({}), 2);
}

TEST_F(ShippedAnimation, HasSeveralFramesBothEasingsAndARepeatedSwing) {
    ASSERT_GE(sequence.count(), 4);
    std::set<int> easings;
    int highestFrequency = 0;
    for (int i = 0; i < sequence.count(); ++i) {
        easings.insert(sequence.easing(i));
        highestFrequency = std::max(highestFrequency, int(sequence.frequency(i)));
        EXPECT_GT(sequence.interval(i), 0) << "frame " << i;
        EXPECT_GE(sequence.frequency(i), 1) << "frame " << i;
    }
    EXPECT_EQ(easings, (std::set<int>{LINEAR, SINUS}));
    EXPECT_GT(highestFrequency, 1);
}

TEST_F(ShippedAnimation, EveryKeyPoseIsSane) {
    for (int i = 0; i < sequence.count(); ++i) {
        sequence.solveFrame(i);
        expectSanePose(sequence.frameAt(i), "frame " + std::to_string(i));
    }
}

TEST_F(ShippedAnimation, EveryPoseOnTheWayIsSane) {
    for (int i = 0; i < sequence.count(); ++i) {
        sequence.prepareBlend(i);
        for (float t : {0.25f, 0.5f, 0.75f}) {
            sequence.blend(i, t);
            expectSanePose(sequence.solveBlendFrame(),
                           "frame " + std::to_string(i) + " at " + std::to_string(t));
        }
    }
}

// Blending does not flip signs, so two orientations more than a half turn
// apart would swing the limb the long way round.
TEST_F(ShippedAnimation, EveryTransitionTurnsTheShortWay) {
    for (int i = 0; i + 1 < sequence.count(); ++i) {
        for (int k = TORSO; k < kLimbCount; ++k) {
            EXPECT_GT(dot(sequence.frameAt(i).limbs[k].orientation, sequence.frameAt(i + 1).limbs[k].orientation),
                      0.0)
                << kLimbNames[k] << " from frame " << i;
        }
    }
}

// Playback goes from the last frame back to frame 0 without a transition.
TEST_F(ShippedAnimation, EndsInThePoseItStartsWith) {
    const Frame& first = sequence.frameAt(0);
    const Frame& last = sequence.frameAt(sequence.count() - 1);
    for (int k = 0; k < kLimbCount; ++k) {
        SCOPED_TRACE(kLimbNames[k]);
        EXPECT_EQ(last.limbs[k].angleXY, first.limbs[k].angleXY);
        EXPECT_EQ(last.limbs[k].angleYZ, first.limbs[k].angleYZ);
        EXPECT_EQ(last.limbs[k].angleZX, first.limbs[k].angleZX);
        EXPECT_EQ(last.limbs[k].length, first.limbs[k].length);
    }
}

}  // namespace
