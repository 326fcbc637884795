// SPDX-License-Identifier: GPL-3.0-or-later
// "zorvalit --export" of the motion formats on the real binary, with no display.

#include "anim/frame_sequence.h"
#include "e2e/editor_process.h"
#include "export/bvh_reader.h"
#include "anim/scene_file.h"
#include "export/motion_fixtures.h"
#include "export/scene_fixtures.h"
#include "reasons/reason.h"
#include "support/german_locale.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using e2e::EditorProcess;

std::string defaultAnimation() {
    const char* source = std::getenv("ZORVALIT_SOURCE_DIR");
    return std::string(source != nullptr ? source : "") + "/data/generic.sff";
}

// Exports the default animation as `name` at 10 per second, with the
// options `more`, with DISPLAY unset; the output, or empty when the editor
// failed.
std::string exported(EditorProcess& editor, const std::string& name, const std::vector<std::string>& more = {}) {
    editor.arguments = {"--export", name, "--fps", "10"};
    editor.arguments.insert(editor.arguments.end(), more.begin(), more.end());
    editor.arguments.push_back(defaultAnimation());
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    const bool started = editor.start();
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    if (!started || !editor.waitForExit(60000)) return "";
    EXPECT_TRUE(WIFEXITED(editor.status) && WEXITSTATUS(editor.status) == 0) << editor.standardError();
    EXPECT_EQ(editor.standardError(), "");
    return e2e::readFile(editor.workFile(name));
}

// The default animation's motion, as BVH readers read it, is what the model
// solves for the same file.
TEST(MotionExportCommand, BvhOfTheDefaultAnimationHoldsItsMotion) {
    EditorProcess editor;
    ASSERT_NE(exported(editor, "walk.bvh"), "");
    BvhFile file;
    ASSERT_EQ(readBvh(editor.workFile("walk.bvh"), file), "");

    FrameSequence sequence;
    Outcome status;
    ASSERT_GT(sequence.loadReplacing(defaultAnimation().c_str(), &status), 0) << describe(status);
    AnimationSampler sampler = motion_fixtures::planned(sequence, 10);
    ASSERT_EQ(file.frames, sampler.count());
    for (std::int64_t k = 0; k < sampler.count(); ++k) {
        const auto read = bvhPositions(file, std::size_t(k));
        for (const auto& [name, solved] : motion_fixtures::solvedJoints(sampler, k)) {
            ASSERT_TRUE(read.count(name)) << name;
            for (int i = 0; i < 3; ++i) ASSERT_NEAR(read.at(name)[i], solved[i], 1e-5) << name << " in sample " << k;
        }
    }
}

// Exports the scene file `scene` as `name` at 10 per second; whether the
// editor said nothing and succeeded.
bool exportedScene(EditorProcess& editor, const std::string& scene, const std::string& name,
                   const std::vector<std::string>& more = {}) {
    editor.arguments = {"--export", name, "--fps", "10"};
    editor.arguments.insert(editor.arguments.end(), more.begin(), more.end());
    editor.arguments.push_back(scene);
    if (!editor.start() || !editor.waitForExit(60000)) return false;
    EXPECT_EQ(editor.standardError(), "");
    return WIFEXITED(editor.status) && WEXITSTATUS(editor.status) == 0;
}

// Figure `figure` of the scene file `scene`, as BVH readers read `bvh`, is
// where the scene puts it.
void expectPlaced(const std::string& bvh, const std::string& scene, std::int32_t figure) {
    BvhFile file;
    ASSERT_EQ(readBvh(bvh, file), "") << bvh;
    Scene loaded;
    Outcome status;
    ASSERT_GE(loadScene(scene.c_str(), loaded, &status), 0) << describe(status);
    AnimationSampler sampler = scene_fixtures::plannedScene(loaded, 10);
    ASSERT_EQ(file.frames, sampler.count());
    for (std::int64_t k = 0; k < sampler.count(); ++k) {
        const auto read = bvhPositions(file, std::size_t(k));
        for (const auto& [name, placed] : scene_fixtures::placedJoints(sampler, k, figure)) {
            ASSERT_TRUE(read.count(name)) << name;
            for (int i = 0; i < 3; ++i) ASSERT_NEAR(read.at(name)[i], placed[i], 1e-5) << name << " in sample " << k;
        }
    }
}

// A scene file exports as a scene: a BVH file per figure, or the one figure
// --figure names by its name or its number.
TEST(MotionExportCommand, ASceneFileExportsEveryFigureOrTheOneAskedFor) {
    TempDir dir;
    const std::string scene = dir.file("jump.zscene");
    ASSERT_EQ(saveScene(scene_fixtures::jumpingScene("Jill"), scene.c_str()), 0);
    EditorProcess every;
    ASSERT_TRUE(exportedScene(every, scene, "jump.bvh"));
    expectPlaced(every.workFile("jump-1.bvh"), scene, 0);
    expectPlaced(every.workFile("jump-2.bvh"), scene, 1);
    EXPECT_EQ(e2e::readFile(every.workFile("jump.bvh")), "");

    for (const char* asked : {"2", "Jill"}) {
        EditorProcess one;
        ASSERT_TRUE(exportedScene(one, scene, "jill.bvh", {"--figure", asked})) << asked;
        expectPlaced(one.workFile("jill.bvh"), scene, 1);
        EXPECT_EQ(e2e::readFile(one.workFile("jill-1.bvh")), "") << asked;
    }
}

TEST(MotionExportCommand, GltfExtensionsChooseTheirContainer) {
    EditorProcess binary;
    EXPECT_EQ(exported(binary, "walk.glb").substr(0, 4), "glTF");
    EditorProcess text;
    EXPECT_EQ(exported(text, "walk.gltf").substr(0, 9), "{\"asset\":");
}

// GTK sets the user's locale before the options are read and the file is
// written: a German desktop's (decimal comma) changes neither.
TEST(MotionExportCommand, AGermanLocaleChangesNoNumberOfTheOptionsOrOfTheFile) {
    ASSERT_TRUE(haveGermanLocale()) << "no German locale, and localedef could not make one";
    const std::vector<std::string> options = {"--duration", "1.5", "--yaw=22.5", "--pitch", "-10.25"};
    for (const char* name : {"walk.bvh", "walk.gltf"}) {
        EditorProcess plain;
        plain.environment = {{"LC_ALL", "C"}};
        EditorProcess german;
        german.environment = {{"LC_ALL", kGermanLocale}};
        const std::string written = exported(german, name, options);
        ASSERT_NE(written, "") << name << ": " << german.standardError();
        EXPECT_TRUE(written == exported(plain, name, options)) << name << " differs under " << kGermanLocale;
    }
    // 1.5 s at 10 a second.
    EditorProcess german;
    german.environment = {{"LC_ALL", kGermanLocale}};
    ASSERT_NE(exported(german, "walk.bvh", options), "");
    BvhFile file;
    ASSERT_EQ(readBvh(german.workFile("walk.bvh"), file), "");
    EXPECT_EQ(file.frames, 15);
    EXPECT_NEAR(file.frameTime, 0.1, 1e-12);
}

}  // namespace
