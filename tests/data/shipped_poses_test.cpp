// SPDX-License-Identifier: GPL-3.0-or-later
// The poses the Pose menu ships: the committed files are exactly what the
// generator writes, the build tree holds them where an installation does,
// and each is a pose of its own that solves to a figure in one piece.

#include "anim/pose_library.h"
#include "pose/kinematics.h"
#include "pose/rig.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

double distance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
}

const std::vector<std::string> kShipped = {
    "Arms Out", "Arms Up", "Crouch", "Kick", "Punch", "Run Contact", "Run Passing",
    "Sit", "Stand", "Star", "T-Pose", "Walk Contact", "Walk Passing",
};

std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.insert(entry.path().filename().string());
    return files;
}

PoseLibrary shipped() {
    PoseLibrary library;
    library.shippedFolder = SHIPPED_POSES;
    library.reload();
    return library;
}

TEST(ShippedPosesTest, TheCommittedFilesAreWhatTheGeneratorWrites) {
    TempDir out{"zorvalit-poses"};
    std::string tool = MAKE_POSES;
    std::string folder = out.path;
    char* argv[] = {tool.data(), folder.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::set<std::string> written = filesIn(out.path);
    EXPECT_EQ(written, filesIn(SHIPPED_POSES));
    EXPECT_EQ(written, filesIn(BUILT_POSES)) << "the build tree's copies";
    for (const std::string& file : written) {
        EXPECT_EQ(readFile(out.file(file)), readFile(std::string(SHIPPED_POSES) + "/" + file)) << file;
        EXPECT_EQ(readFile(out.file(file)), readFile(std::string(BUILT_POSES) + "/" + file)) << file;
    }
}

TEST(ShippedPosesTest, EveryPoseLoadsUnderItsName) {
    const PoseLibrary library = shipped();
    EXPECT_TRUE(library.skipped.empty());
    std::vector<std::string> names;
    for (const PoseEntry& entry : library.poses) {
        names.push_back(entry.name);
        EXPECT_FALSE(entry.own);
    }
    EXPECT_EQ(names, kShipped);
}

// Every joint is a finite point within reach of the hips, each limb keeps the
// standing figure's length, and no two poses put every joint in the same
// place: at least one joint is a hand's width away from where it is in any
// other pose.
TEST(ShippedPosesTest, EveryPoseSolvesToAFigureOfItsOwn) {
    const PoseLibrary library = shipped();
    const PoseEntry* stand = library.find("Stand");
    ASSERT_NE(stand, nullptr);
    std::vector<Frame> solved;
    for (const PoseEntry& entry : library.poses) {
        SCOPED_TRACE(entry.name);
        Frame frame = entry.frame;
        solvePose(frame);
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            const Vec3& p = frame.limbs[limb].position;
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << kLimbNames[limb];
            EXPECT_LT(distance(p, Vec3{}), 4.5) << kLimbNames[limb];
            EXPECT_EQ(entry.frame.limbs[limb].length, stand->frame.limbs[limb].length) << kLimbNames[limb];
        }
        solved.push_back(frame);
    }
    for (std::size_t a = 0; a < solved.size(); ++a) {
        for (std::size_t b = a + 1; b < solved.size(); ++b) {
            double farthest = 0.0;
            for (int limb = TORSO; limb < kLimbCount; ++limb) {
                farthest = std::max(farthest, distance(solved[a].limbs[limb].position, solved[b].limbs[limb].position));
            }
            EXPECT_GT(farthest, 0.2) << library.poses[a].name << " and " << library.poses[b].name;
        }
    }
}

}  // namespace
