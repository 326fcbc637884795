// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up with a FILE from the command line, without the panel: what gets
// loaded, what is said on standard error and what initEditor returns.

#include "anim/scene_file.h"
#include "core/editor.h"
#include "core/install_paths.h"
#include "core/test_support.h"
#include "editing/editing_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs initEditor in a scratch working directory with a second scratch directory as the install
// prefix, so relative names such as generic.sff reach just what the test wrote. A test lays out
// its files, calls start, and then compares the captured standard error, the result and the
// contents of the global session. That session and htmlLog outlive a test, so both are put back
// around it. Animations are told apart by their frame intervals.
class StartFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(previousDir, sizeof previousDir), nullptr);
        ASSERT_EQ(chdir(work.path.c_str()), 0);
        session.scene = Scene();
        session.state = EditorState{};
    }
    void TearDown() override {
        htmlLog.close();
        session.scene = Scene();
        session.state = EditorState{};
        // The process leaves the scratch directory before work is destroyed, which happens after
        // TearDown.
        ASSERT_EQ(chdir(previousDir), 0);
    }

    // Runs start-up with `file`; returns what it said on standard error.
    std::string start(const char* file, std::int32_t* result) {
        // A test may start more than once, so the scene and the log are put back before each run.
        // session.state is not: a second start meets what the first one left there.
        session.scene = Scene();
        htmlLog.close();
        StderrCapture capture;
        *result = initEditor(prefix.path.c_str(), file);
        // text() puts the real standard error back before reading the file, so the capture's
        // destructor then finds nothing to restore.
        return capture.text();
    }

    std::vector<std::int32_t> loadedIntervals() const {
        std::vector<std::int32_t> intervals;
        for (const Frame& frame : session.scene.poses(0).allFrames()) intervals.push_back(frame.interval);
        return intervals;
    }

    void expectReady() const {
        EXPECT_EQ(session.state.scene, &session.scene);
        EXPECT_EQ(session.state.currentFrame, 0);
        // A failed ASSERT here leaves this helper, not the calling test; it keeps frameAt(0, 0)
        // from being asked of an empty scene.
        ASSERT_GE(session.scene.count(), 1);
        EXPECT_EQ(session.scene.frameAt(0, 0).limbs[NECK].parent, TORSO);
    }

    char previousDir[PATH_MAX] = {};
    TempDir work;
    TempDir prefix;
};

TEST_F(StartFileTest, OpensTheNamedFileInsteadOfTheDefault) {
    // A decoy: had the default been loaded, the intervals would read {900}.
    writeAnimation("generic.sff", {900});
    std::filesystem::create_directories("dances");
    writeAnimation("dances/walk.sff", {111, 222, 333});
    const std::string absolute = work.path + "/dances/walk.sff";
    for (const char* file : {"dances/walk.sff", absolute.c_str()}) {
        SCOPED_TRACE(file);
        // Neither outcome of start-up tested here is -2, so a result that was not written shows.
        std::int32_t result = -2;
        EXPECT_EQ(start(file, &result), "");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(loadedIntervals(), (std::vector<std::int32_t>{111, 222, 333}));
        expectReady();
    }
}

// A .zscene opens as the scene it holds, every figure and placement; one
// that holds no frames is said as an animation file's would be.
TEST_F(StartFileTest, OpensANamedSceneWithEveryFigure) {
    writeAnimation("generic.sff", {900});
    writeAnimation("walk.sff", {111, 222, 333});
    FrameSequence poses;
    ASSERT_EQ(poses.loadReplacing("walk.sff"), 3);
    Scene pair = Scene::ofSequence(std::move(poses));
    ASSERT_EQ(pair.addCopyOf(0), 1);
    // Set on the last frame of the second figure, so that reading back the facing of 3 checks that
    // figure and frame both survive the file.
    pair.setPlacement(1, 2, {2.0f, 0.4f, 0.0f, 3.0f});
    ASSERT_EQ(saveScene(pair, "pair.zscene"), 0);
    std::int32_t result = -2;
    EXPECT_EQ(start("pair.zscene", &result), "");
    EXPECT_EQ(result, 0);
    ASSERT_EQ(session.scene.figureCount(), 2);
    EXPECT_EQ(loadedIntervals(), (std::vector<std::int32_t>{111, 222, 333}));
    EXPECT_EQ(session.scene.placementAt(1, 2).facing, 3.0f);
    EXPECT_EQ(documentName(), "pair.zscene");
    expectReady();

    ASSERT_EQ(saveScene(Scene::ofSequence(FrameSequence()), "empty.zscene"), 0);
    EXPECT_EQ(start("empty.zscene", &result), "zorvalit: empty.zscene: holds no frames\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(session.scene.figureCount(), 1);
    EXPECT_EQ(loadedIntervals(), (std::vector<std::int32_t>{900}));
}

// Each way FILE can fail: one line says why, then the editor starts from
// generic.sff as without FILE, holding nothing of FILE.
struct FailingFileCase {
    const char* name;
    const char* file;
    void (*make)();
    const char* said;
};

void makeNothing() {}
void makeTruncated() {
    writeAnimation("walk.sff", {111, 222, 333});
    // Leaves 4 + 466 + 100 = 570 bytes: two whole frames and part of the third, hence "2 of 3
    // frames" in the expected message.
    ASSERT_EQ(truncate("walk.sff", 4 + 233 * 2 + 100), 0);
}
void makeEmpty() { writeAnimation("walk.sff", {}); }
// On Linux a directory can be opened for reading and fail just at the read, so this failure may
// come later than that of a missing file.
void makeDirectory() { ASSERT_EQ(mkdir("walk.sff", 0700), 0); }

const FailingFileCase kFailingFileCases[] = {
    {"missing", "walk.sff", makeNothing, "zorvalit: walk.sff: No such file or directory\n"},
    {"truncated", "walk.sff", makeTruncated, "zorvalit: walk.sff: file ends after 2 of 3 frames\n"},
    {"no frames", "walk.sff", makeEmpty, "zorvalit: walk.sff: holds no frames\n"},
    {"a directory", "walk.sff", makeDirectory, "zorvalit: walk.sff: Is a directory\n"},
    {"an empty name", "", makeNothing, "zorvalit: no file name given\n"},
};

TEST_F(StartFileTest, AFileThatFailsIsSaidAndTheDefaultFollows) {
    writeAnimation("generic.sff", {900, 800});
    for (const FailingFileCase& c : kFailingFileCases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before made, file or directory; mkdir would fail on a leftover
        // walk.sff.
        std::filesystem::remove_all("walk.sff");
        c.make();
        std::int32_t result = 0;
        EXPECT_EQ(start(c.file, &result), c.said);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(loadedIntervals(), (std::vector<std::int32_t>{900, 800}));
        expectReady();
    }
}

// The default goes on as without FILE, saying its own fall-backs after the
// line about FILE.
TEST_F(StartFileTest, TheWholeDefaultChainFollowsAFileThatFails) {
    const std::string installed = defaultAnimationPath(prefix.path.c_str());
    // With a data directory configured absolute the path ignores the prefix, and the test would
    // write into and delete from a real installation. The added slash keeps a sibling whose name
    // merely begins like the prefix from matching.
    if (installed.rfind(prefix.path + "/", 0) != 0) GTEST_SKIP() << "data directory configured absolute";
    std::filesystem::create_directories(std::filesystem::path(installed).parent_path());
    writeAnimation(installed, {700});
    std::int32_t result = 0;
    EXPECT_EQ(start("walk.sff", &result),
              "zorvalit: walk.sff: No such file or directory\n"
              "zorvalit: generic.sff: No such file or directory; using " + installed + "\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(loadedIntervals(), (std::vector<std::int32_t>{700}));
    expectReady();

    // With the installed copy gone too, both fall-backs fail and the single built-in frame
    // remains.
    std::filesystem::remove(installed);
    EXPECT_EQ(start("walk.sff", &result),
              "zorvalit: walk.sff: No such file or directory\n"
              "zorvalit: generic.sff: No such file or directory; " + installed +
                  ": No such file or directory; using a built-in standing figure\n");
    // Still -1 although a figure is ready: the result tells that FILE failed, not that the editor
    // has nothing to show.
    EXPECT_EQ(result, -1);
    EXPECT_EQ(session.scene.count(), 1);
    expectReady();
}

}  // namespace
