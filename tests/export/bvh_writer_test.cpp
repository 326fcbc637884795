// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/bvh_writer.h"

#include "export/bvh_reader.h"
#include "export/motion_fixtures.h"
#include "export/scene_fixtures.h"
#include "reasons/reason.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace {

using namespace motion_fixtures;

// Writes animations with writeBvh, reads the files back with readBvh and compares them with what
// the sampler solves. The checks cover joint positions in each sample, the hierarchy's channels
// and offsets, the size of the steps between samples, and what is left on disk after a failure.
// The scene tests do the same for several figures, where one request makes one numbered file per
// figure. A sampler is planned before the write and can be asked for its poses again afterwards,
// which is where the expected positions come from.
bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

struct BvhCase {
    const char* name;
    // A function rather than a sequence, so the animation is built when the test runs and not
    // while the table of cases is set up.
    std::function<FrameSequence()> animation;
    std::int32_t rate;
};

void PrintTo(const BvhCase& c, std::ostream* out) { *out << c.name; }

class BvhRoundTrip : public ::testing::TestWithParam<BvhCase> {};

// Every joint of every sample, read back the way BVH readers read it, lies
// where the model solves it.
TEST_P(BvhRoundTrip, JointsLieWhereTheModelSolvesThem) {
    TempDir dir;
    const std::string path = dir.file("motion.bvh");
    AnimationSampler sampler = planned(GetParam().animation(), GetParam().rate);
    Outcome status;
    ASSERT_EQ(writeBvh(sampler, requestFor(path), ExportProgress{}, &status), 0) << describe(status);

    BvhFile file;
    // readBvh returns its complaint as text; an empty one means the file was read.
    ASSERT_EQ(readBvh(path, file), "");
    // Has to hold before the loop, which uses the sampler's count to index the file's samples.
    ASSERT_EQ(file.frames, sampler.count());
    // A rate of 7 has no exact decimal frame time (0.142857...), so the file must carry enough
    // digits to come within 1e-9.
    EXPECT_NEAR(file.frameTime, 1.0 / GetParam().rate, 1e-9);
    double worst = 0.0;
    for (std::int64_t k = 0; k < sampler.count(); ++k) {
        const auto read = bvhPositions(file, std::size_t(k));
        for (const auto& [name, solved] : solvedJoints(sampler, k)) {
            const auto found = read.find(name);
            ASSERT_NE(found, read.end()) << name;
            for (int i = 0; i < 3; ++i) worst = std::max(worst, std::fabs(found->second[i] - solved[i]));
            // `worst` is kept over joints and samples, and the check stands inside the loop so
            // that the message names the first joint to pass the limit.
            ASSERT_LT(worst, 1e-5) << name << " in sample " << k;
        }
    }
}

// Both animations run at 30 samples a second, and each once more at another rate, 7 or 120.
INSTANTIATE_TEST_SUITE_P(Animations, BvhRoundTrip,
                         ::testing::Values(BvhCase{"swinging", swinging, 30}, BvhCase{"stretching", stretching, 30},
                                           BvhCase{"stretchingAtSeven", stretching, 7},
                                           BvhCase{"swingingAt120", swinging, 120}),
                         [](const ::testing::TestParamInfo<BvhCase>& info) { return std::string(info.param.name); });

// Readers take position channels differently (Blender as the whole offset,
// three.js added to OFFSET): only joints with a zero OFFSET read the same.
TEST(BvhHierarchy, JointsAfterAChangingLengthHaveZeroOffsetAndPositions) {
    TempDir dir;
    const std::string path = dir.file("motion.bvh");
    AnimationSampler sampler = planned(stretching(), 30);
    Outcome status;
    ASSERT_EQ(writeBvh(sampler, requestFor(path), ExportProgress{}, &status), 0) << describe(status);
    BvhFile file;
    ASSERT_EQ(readBvh(path, file), "");

    // The vectors are compared in order, and the order matters: a reader applies the rotations as
    // the channels are listed, Z, then X, then Y.
    const std::vector<std::string> six = {"Xposition", "Yposition", "Zposition", "Zrotation", "Xrotation", "Yrotation"};
    const std::vector<std::string> three = {"Zrotation", "Xrotation", "Yrotation"};
    // ARMUPR, NECK and FEETL change length; LEGUPL collapses once.
    for (const char* moving : {"ORIGIN", "ARMDOWNR", "NECK_END", "FEETL_END", "LEGDOWNL"}) {
        const BvhNode* node = file.find(moving);
        ASSERT_NE(node, nullptr) << moving;
        EXPECT_EQ(node->channels, six) << moving;
        EXPECT_EQ(node->offset, (std::array<double, 3>{0, 0, 0})) << moving;
    }
    // ARMUPR, NECK and FEETL belong here although their lengths change: a limb's length moves the
    // joint at its far end, not the one it turns about.
    for (const char* fixed : {"TORSO", "NECK", "ARMUPR", "LEGUPR", "FEETL", "FEETR"}) {
        const BvhNode* node = file.find(fixed);
        ASSERT_NE(node, nullptr) << fixed;
        EXPECT_EQ(node->channels, three) << fixed;
    }
    EXPECT_EQ(file.find("ARMDOWNR_END")->endSite, true);
    // An End Site has no channels, so the end of a limb with a changing length must be a joint.
    // NECK_END is therefore a joint, closed by an End Site of its own, NECK_END_END. FEETR keeps
    // its length, so it has no second end.
    EXPECT_EQ(file.find("NECK_END")->endSite, false);
    EXPECT_EQ(file.find("NECK_END_END")->endSite, true);
    EXPECT_EQ(file.find("FEETR_END_END"), nullptr);
}

TEST(BvhHierarchy, RigWithFixedLengthsHasOnlyEndSitesAndRestOffsets) {
    TempDir dir;
    const std::string path = dir.file("motion.bvh");
    AnimationSampler sampler = planned(swinging(), 30);
    Outcome status;
    ASSERT_EQ(writeBvh(sampler, requestFor(path), ExportProgress{}, &status), 0) << describe(status);
    BvhFile file;
    ASSERT_EQ(readBvh(path, file), "");

    // The names in the order of the rig, each leaf closed by an End Site.
    std::vector<std::string> names;
    // Collected in the order of the nodes, so the comparison covers the order in the file as well
    // as the names.
    for (const BvhNode& node : file.nodes) names.push_back(node.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ORIGIN", "TORSO", "NECK", "NECK_END", "ARMUPR", "ARMDOWNR",
                                               "ARMDOWNR_END", "ARMUPL", "ARMDOWNL", "ARMDOWNL_END", "WAIST",
                                               "LEGUPR", "LEGDOWNR", "FEETR", "FEETR_END", "LEGUPL", "LEGDOWNL",
                                               "FEETL", "FEETL_END"}));
    // Offsets are the spans of sample 0: the elbow sits at the end of ARMUPR.
    AnimationSampler again = planned(swinging(), 30);
    const Frame& first = again.poseAt(0);
    // A limb's position is its far end, so the elbow is the end of ARMUPR and the shoulder, where
    // both arms start, the end of TORSO. Their difference is the OFFSET of ARMDOWNR.
    const Vec3& elbow = first.limbs[ARMUPR].position;
    const Vec3& shoulder = first.limbs[TORSO].position;
    const std::array<double, 3> span = {elbow.x - shoulder.x, elbow.y - shoulder.y, elbow.z - shoulder.z};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(file.find("ARMDOWNR")->offset[std::size_t(i)], span[std::size_t(i)], 1e-6);
    // Sample 0 is the rest pose: no joint is turned.
    for (double value : file.motion[0]) EXPECT_NEAR(value, 0.0, 1e-4);
}

// Readers interpolate between samples: an arm swinging through a whole
// circle must not jump between sets of angles on the way.
TEST(BvhMotion, AnglesMoveInSmallSteps) {
    TempDir dir;
    const std::string path = dir.file("motion.bvh");
    AnimationSampler sampler = planned(swinging(), 120);
    Outcome status;
    ASSERT_EQ(writeBvh(sampler, requestFor(path), ExportProgress{}, &status), 0) << describe(status);
    BvhFile file;
    ASSERT_EQ(readBvh(path, file), "");
    double biggest = 0.0;
    // Starts at 1 because each sample is compared with the one before it.
    for (std::size_t k = 1; k < file.motion.size(); ++k) {
        for (const BvhNode& node : file.nodes) {
            for (std::size_t c = 0; c < node.channels.size(); ++c) {
                // A row holds the values of all joints one after another; firstValue is where this
                // node's begin. End Sites have no channels and are skipped by the loop.
                const std::size_t v = std::size_t(node.firstValue) + c;
                biggest = std::max(biggest, std::fabs(file.motion[k][v] - file.motion[k - 1][v]));
            }
        }
    }
    // Rotations are in degrees. The other set of angles for the same rotation has Z and Y half a
    // turn away, and a fold at a whole circle jumps by 360, so either would go far past 30.
    EXPECT_LT(biggest, 30.0);
}

TEST(BvhFailure, JointAtInfinityIsRefusedAndLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("motion.bvh");
    // Something for a failed export to spoil: the last check wants these bytes back.
    ASSERT_TRUE(writeFile(path, "old"));
    Frame huge = posed({}, 100, 1, LINEAR);
    huge.limbs[LEGUPR].length = 3e38f;
    // One length of 3e38 still fits a float, whose largest value is about 3.4e38, but the two in
    // line make 6e38. So LEGUPR ends at a finite place and LEGDOWNR is the joint the refusal
    // names.
    huge.limbs[LEGDOWNR].length = 3e38f;
    AnimationSampler sampler = planned(sequenceOf({huge}), 30);
    Outcome status;
    EXPECT_EQ(writeBvh(sampler, requestFor(path), ExportProgress{}, &status), -1);
    EXPECT_EQ(status.code, kExportJointAtInfinity);
    EXPECT_NE(describe(status).find("LEGDOWNR"), std::string::npos) << describe(status);
    EXPECT_EQ(readFile(path), "old");
}

TEST(BvhFailure, UnwritablePlaceGivesTheReason) {
    TempDir dir;
    // The folder "missing" is not created, so no file can be opened there.
    const std::string path = dir.file("missing/motion.bvh");
    AnimationSampler sampler = planned(swinging(), 30);
    Outcome status;
    EXPECT_EQ(writeBvh(sampler, requestFor(path), ExportProgress{}, &status), -1);
    EXPECT_EQ(status.code, kExportSystemError);
    EXPECT_NE(describe(status).find("motion.bvh"), std::string::npos) << describe(status);
    EXPECT_FALSE(exists(path));
}

// Each figure of a scene is a file of its own, named by its number, whose
// root carries the figure's jump and turn: every joint lies where the scene
// puts it.
TEST(SceneBvh, EachFigureIsAFileOfItsOwnWithItsPlacement) {
    TempDir dir;
    AnimationSampler sampler = scene_fixtures::plannedScene(scene_fixtures::jumpingScene(), 30);
    Outcome status;
    ASSERT_EQ(writeBvh(sampler, requestFor(dir.file("jump.bvh")), ExportProgress{}, &status), 0) << describe(status);
    // With more than one figure the requested name is only a pattern, and no file of that exact
    // name appears.
    EXPECT_FALSE(exists(dir.file("jump.bvh")));
    // The scene has two figures, so the numbers stop at 2.
    EXPECT_FALSE(exists(dir.file("jump-3.bvh")));
    for (std::int32_t figure = 0; figure < 2; ++figure) {
        const std::string path = dir.file("jump-" + std::to_string(figure + 1) + ".bvh");
        BvhFile file;
        ASSERT_EQ(readBvh(path, file), "") << path;
        ASSERT_EQ(file.frames, sampler.count());
        for (std::int64_t k = 0; k < sampler.count(); ++k) {
            const auto read = bvhPositions(file, std::size_t(k));
            // The expected places include the figure's jump and turn, so a root written without
            // them fails here even if the pose is right.
            for (const auto& [name, placed] : scene_fixtures::placedJoints(sampler, k, figure)) {
                const auto found = read.find(name);
                ASSERT_NE(found, read.end()) << name;
                for (int i = 0; i < 3; ++i) {
                    ASSERT_NEAR(found->second[i], placed[i], 1e-5) << path << ": " << name << " in sample " << k;
                }
            }
        }
    }
}

// The number is the figure's index plus one, so index 11 gives 12. It goes before the last dot of
// the file name, and a dot in a folder's name does not count: "dir.v2/jump" becomes
// "dir.v2/jump-1". The extension keeps its capitals.
TEST(SceneBvh, FigureFilesAreNumberedBeforeTheExtension) {
    const struct {
        const char* output;
        std::int32_t figure;
        const char* name;
    } cases[] = {
        {"jump.bvh", 0, "jump-1.bvh"},
        {"out/jump.BVH", 11, "out/jump-12.BVH"},
        {"two.dots.bvh", 1, "two.dots-2.bvh"},
        {"dir.v2/jump", 0, "dir.v2/jump-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(bvhFigureName(c.output, c.figure), c.name) << c.output;
}

// A figure whose file cannot be written takes the others with it: a set
// with one missing would read as a smaller scene.
TEST(SceneBvh, AFigureThatCannotBeWrittenLeavesNoneOfThem) {
    TempDir dir;
    // A folder takes the name of the second figure's file, so the first figure could be written
    // and the second cannot.
    ASSERT_EQ(::mkdir(dir.file("jump-2.bvh").c_str(), 0755), 0);
    AnimationSampler sampler = scene_fixtures::plannedScene(scene_fixtures::jumpingScene(), 30);
    Outcome status;
    EXPECT_EQ(writeBvh(sampler, requestFor(dir.file("jump.bvh")), ExportProgress{}, &status), -1);
    EXPECT_EQ(status.code, kExportNotRegularFile) << describe(status);
    // The first figure's file must not be there either, whether it was never put in place or was
    // removed again.
    EXPECT_FALSE(exists(dir.file("jump-1.bvh")));
}

}  // namespace
