// SPDX-License-Identifier: GPL-3.0-or-later
#include "anim/easing.h"
#include "core/editor.h"
#include "core/install_paths.h"
#include "core/test_support.h"
#include "editing/editing_session.h"
#include "pose/kinematics.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

namespace {

class InitEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
        ASSERT_EQ(chdir(work.path.c_str()), 0);
        installed = defaultAnimationPath(prefix.path.c_str());
        // An absolute data directory lies outside the temporary prefix; the
        // tests would write the real one.
        if (installed.rfind(prefix.path + "/", 0) != 0) GTEST_SKIP() << "data directory configured absolute";
        installedDir = std::filesystem::path(installed).parent_path().string();
        std::filesystem::create_directories(installedDir);

        session.scene = Scene();
        session.state = EditorState{};
        easingTable[0] = nullptr;
        easingTable[1] = nullptr;
        session.state.playing = 1;
        session.state.currentFrame = 5;
        session.state.selectedLimb = 9;
    }
    void TearDown() override {
        htmlLog.close();
        session.scene = Scene();
        session.state = EditorState{};
        ASSERT_EQ(chdir(previousDir), 0);
    }

    // Runs start-up and returns what it printed on standard error.
    std::string start(std::int32_t* result = nullptr) {
        StderrCapture capture;
        const std::int32_t r = initEditor(prefix.path.c_str());
        if (result != nullptr) *result = r;
        return capture.text();
    }

    std::vector<std::int32_t> loadedIntervals() const {
        std::vector<std::int32_t> intervals;
        for (const Frame& frame : session.scene.poses(0).allFrames()) intervals.push_back(frame.interval);
        return intervals;
    }

    void expectReady() const {
        EXPECT_EQ(session.state.scene, &session.scene);
        EXPECT_EQ(session.state.scene, &session.scene);
        EXPECT_EQ(session.state.playing, 0);
        EXPECT_EQ(session.state.currentFrame, 0);
        EXPECT_EQ(session.state.selectedLimb, TORSO);
        EXPECT_EQ(easingTable[LINEAR], easeLinear);
        EXPECT_EQ(easingTable[SINUS], easeSinus);
        ASSERT_GE(session.scene.count(), 1);
        // The rig is rebuilt: parents set and children listed once.
        EXPECT_EQ(session.scene.frameAt(0, 0).limbs[NECK].parent, TORSO);
        EXPECT_EQ(session.scene.frameAt(0, 0).limbs[TORSO].children.size(), 3);
    }

    char previousDir[PATH_MAX] = {};
    TempDir work;
    TempDir prefix;
    std::string installedDir;
    std::string installed;
};

TEST_F(InitEditorTest, LoadsTheWorkingDirectorysAnimationSilently) {
    writeAnimation("generic.sff", {111, 222, 333});
    writeAnimation(installed, {900});
    std::int32_t result = -2;
    EXPECT_EQ(start(&result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(loadedIntervals(), (std::vector<std::int32_t>{111, 222, 333}));
    expectReady();
}

// Each way "generic.sff" in the working directory can fail, with the
// installed default in place.
struct WorkingFileCase {
    const char* name;
    void (*make)();
    const char* reason;   // what the stderr line says about generic.sff
};

void makeNothing() {}
void makeTruncated() {
    writeAnimation("generic.sff", {111, 222, 333});
    ASSERT_EQ(truncate("generic.sff", 4 + 233 * 2 + 100), 0);
}
void makeEmpty() { writeAnimation("generic.sff", {}); }
void makeDirectory() { ASSERT_EQ(mkdir("generic.sff", 0700), 0); }

const WorkingFileCase kWorkingFileCases[] = {
    {"missing", makeNothing, "zorvalit: generic.sff: No such file or directory; "},
    {"truncated", makeTruncated, "zorvalit: generic.sff: file ends after 2 of 3 frames; "},
    {"no frames", makeEmpty, "zorvalit: generic.sff: holds no frames; "},
    {"a directory", makeDirectory, "zorvalit: generic.sff: Is a directory; "},
};

TEST_F(InitEditorTest, FallsBackToTheInstalledDefault) {
    writeAnimation(installed, {900, 800});
    for (const WorkingFileCase& c : kWorkingFileCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all("generic.sff");
        c.make();
        session.scene = Scene();
        htmlLog.close();
        std::int32_t result = 0;
        EXPECT_EQ(start(&result), std::string(c.reason) + "using " + installed + "\n");
        EXPECT_EQ(result, -1);
        EXPECT_EQ(loadedIntervals(), (std::vector<std::int32_t>{900, 800}));
        expectReady();
    }
}

TEST_F(InitEditorTest, FallsBackToTheBuiltInFrameWhenBothFail) {
    struct Case {
        const char* name;
        bool emptyInstalled;
        const char* installedReason;
    };
    const Case cases[] = {
        {"installed default missing", false, ": No such file or directory; "},
        {"installed default without frames", true, ": holds no frames; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(installed);
        if (c.emptyInstalled) writeAnimation(installed, {});
        session.scene = Scene();
        htmlLog.close();
        EXPECT_EQ(start(), "zorvalit: generic.sff: No such file or directory; " + installed +
                               c.installedReason + "using a built-in standing figure\n");
        ASSERT_EQ(session.scene.count(), 1);
        const Frame builtIn = standingFrame();
        for (int limb = 0; limb < kLimbCount; ++limb) {
            EXPECT_EQ(session.scene.frameAt(0, 0).limbs[limb].angleXY, builtIn.limbs[limb].angleXY);
            EXPECT_EQ(session.scene.frameAt(0, 0).limbs[limb].angleZX, builtIn.limbs[limb].angleZX);
            EXPECT_EQ(session.scene.frameAt(0, 0).limbs[limb].length, builtIn.limbs[limb].length);
        }
        expectReady();
    }
}

// The log goes to the working directory in green; its closing lines follow
// at shutdown.
TEST_F(InitEditorTest, OpensTheLogInTheWorkingDirectory) {
    writeAnimation("generic.sff", {100});
    start();
    htmlLog.close();
    EXPECT_EQ(readFile("cspl.htm"),
              "<HTML>\n<HEAD>\n<TITLE>LOG FILE</TITLE>\n</HEAD>\n<BODY bgcolor=#H000000>\n"
              "<FONT color=#H00FF00></BODY>\n</HTML>\n");
}

// The figure the editor falls back to stands: head up, feet down and
// forward, hands at the sides below the shoulders.
TEST(StandingFrameTest, StandsUpright) {
    Frame frame = standingFrame();
    EXPECT_EQ(frame.interval, 500);
    EXPECT_EQ(frame.frequency, 1);
    EXPECT_EQ(frame.easing, LINEAR);
    solvePose(frame);
    const auto& at = [&](LimbId limb) { return frame.limbs[limb].position; };

    EXPECT_GT(at(TORSO).y, 0.5f);
    EXPECT_NEAR(at(TORSO).x, 0.0f, 1e-5);
    EXPECT_GT(at(NECK).y, at(TORSO).y);
    EXPECT_LT(at(WAIST).y, 0.0f);
    for (LimbId foot : {FEETR, FEETL}) {
        EXPECT_LT(at(foot).y, at(WAIST).y - 1.0f);
    }
    // Feet point forward (+z, towards the camera) from the ankles.
    EXPECT_GT(at(FEETR).z - at(LEGDOWNR).z, 0.2f);
    EXPECT_GT(at(FEETL).z - at(LEGDOWNL).z, 0.2f);
    // Hands below the shoulders, right on -x and left on +x, as seen facing +z.
    EXPECT_LT(at(ARMDOWNR).y, at(TORSO).y - 0.8f);
    EXPECT_LT(at(ARMDOWNL).y, at(TORSO).y - 0.8f);
    EXPECT_LT(at(ARMDOWNR).x, 0.0f);
    EXPECT_GT(at(ARMDOWNL).x, 0.0f);
    EXPECT_LT(at(FEETR).x, at(FEETL).x);
    // The rig is built, so the frame can be edited and drawn as loaded ones are.
    EXPECT_EQ(frame.limbs[FEETL].parent, LEGDOWNL);
    EXPECT_EQ(frame.limbs[LEGDOWNL].children.size(), 1);
}

}  // namespace
