// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving through the file commands: a .zscene keeps every figure
// and placement, a scene that fits an animation file saves into a .sff as
// one always has, and one that does not is never written into a .sff.

#include "session_fixture.h"

#include "anim/scene_file.h"
#include "editing/command_status.h"
#include "editing/file_commands.h"
#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <unistd.h>

#include <functional>
#include <string>

namespace {

// The session's five frames as a scene an animation file cannot hold: a
// second figure beside the first, which jumps in frame 2.
void makeTwoFigures(Scene& scene) {
    // The copy must get index 1, since the lines below address it by that number. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    ASSERT_EQ(scene.addCopyOf(0), 1);
    ASSERT_EQ(scene.rename(1, "Partner"), 0);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        // The last value turns the figure, here by half a circle; the third grows by 0.25 a frame,
        // so each frame has a placement of its own.
        scene.setPlacement(1, i, {2.0f, 0.0f, 0.25f * float(i), 3.14159265f});
    }
    scene.setPlacement(0, 2, {0.0f, 0.4f, 0.0f, 0.0f});
}

class SceneFiles : public SessionTest {
protected:
    std::string file(const char* name) const { return temp.file(name); }
    // F_OK asks only whether the path exists, not whether it can be read or written.
    bool exists(const std::string& path) const { return ::access(path.c_str(), F_OK) == 0; }

    // Made once per test object, so it outlives the repeated SetUp calls below and all save cases
    // share one directory.
    const TempDir temp{"zorvalit-scene-files"};
};

// How each kind of scene saves under each kind of name.
struct SaveCase {
    const char* name;
    // Changes the fixture's scene directly, without a command, so it adds no undo step.
    std::function<void(Scene&)> shape;
    const char* file;
    bool written;   // else refused, nothing written
};

// Each of the last four rows departs from a plain animation in a single way: a shift, a turn, a
// name or a colour. No row writes walk.sff; one that did, placed before a refused row, would break
// that row's check that the file is absent.
const SaveCase kSaveCases[] = {
    {"two figures as a scene", makeTwoFigures, "walk.zscene", true},
    {"two figures in capitals", makeTwoFigures, "WALK.ZSCENE", true},
    {"one figure as a scene", [](Scene&) {}, "walk.zscene", true},
    {"two figures under .sff", makeTwoFigures, "walk.sff", false},
    {"two figures under another name", makeTwoFigures, "walk.dat", false},
    {"one jumping figure under .sff", [](Scene& s) { s.setPlacement(0, 3, {0.0f, 0.4f, 0.0f, 0.0f}); },
     "walk.sff", false},
    {"one turned figure under .sff", [](Scene& s) { s.setPlacement(0, 0, {0.0f, 0.0f, 0.0f, 1.0f}); },
     "walk.sff", false},
    {"one renamed figure under .sff", [](Scene& s) { ASSERT_EQ(s.rename(0, "Jack"), 0); }, "walk.sff", false},
    {"one recoloured figure under .sff", [](Scene& s) { s.recolour(0, {0x1f, 0x4e, 0xb4}); }, "walk.sff", false},
};

TEST_F(SceneFiles, EachSceneSavesOnlyWhereNothingOfItIsLost) {
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh session. The calls stay paired, because GoogleTest itself ran
        // the first SetUp and will run the last TearDown.
        SessionTest::TearDown();
        SessionTest::SetUp();
        c.shape(scene);
        // Comes after the shaping, so the shaped scene is the document's starting point under a
        // known name.
        startEditingDocument("walk.sff");
        const Scene kept = scene;
        const std::string path = file(c.file);
        Outcome status;
        const int saved = saveDocumentTo(path, &status);
        if (!c.written) {
            EXPECT_EQ(saved, -1);
            EXPECT_EQ(status.code, kSceneNeedsSceneFile);
            EXPECT_FALSE(exists(path));
            // A refused save must not take over the new name, while a successful one does, as
            // checked below.
            EXPECT_EQ(documentName(), "walk.sff");
            continue;
        }
        ASSERT_EQ(saved, 0) << status.code;
        EXPECT_EQ(documentName(), path);
        Scene read;
        // Loading answers with the number of frames, five here, and reads into a separate scene so
        // that the file alone is tested.
        ASSERT_EQ(loadScene(path.c_str(), read), kept.count());
        EXPECT_TRUE(sameScene(read, kept));
    }
}

TEST_F(SceneFiles, AFittingSceneSavesIntoASffByteForByteAsItsPosesDo) {
    const std::string ours = file("walk.sff");
    const std::string reference = file("reference.sff");
    // Written straight from the frame sequence, without the file command, as the bytes to match.
    ASSERT_EQ(document().save(reference.c_str()), 0);
    Outcome status;
    ASSERT_EQ(saveDocumentTo(ours, &status), 0);
    const std::string bytes = readFile(ours);
    // Two empty strings would compare equal, so the comparison needs this first.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, readFile(reference));
}

TEST_F(SceneFiles, AScenesRoundTripThroughSaveAndOpenKeepsEveryFigureAndPlacement) {
    makeTwoFigures(scene);
    // Selects the second figure so that the 0 expected after loading shows that opening a file
    // resets the selection.
    state.selectedFigure = 1;
    const Scene saved = scene;
    const std::string path = file("pair.zscene");
    Outcome status;
    ASSERT_EQ(saveDocumentTo(path, &status), 0);
    // Replaces the scene first; otherwise a load that did nothing would still leave the expected
    // figures in place.
    ASSERT_EQ(makeNewDocument(), kCommandDone);
    ASSERT_EQ(scene.figureCount(), 1);

    ASSERT_EQ(loadDocumentFrom(path, &status), saved.count());
    EXPECT_TRUE(sameScene(scene, saved));
    EXPECT_EQ(state.selectedFigure, 0);
    EXPECT_EQ(documentName(), path);
    EXPECT_FALSE(documentChanged());
}

// A refused scene file says why, and the document stays as it was.
struct RefusedCase {
    const char* name;
    std::string bytes;
    // A value of -1 accepts any status other than kOk; otherwise the exact code is required.
    int code;
};

TEST_F(SceneFiles, ARefusedSceneFileLeavesTheDocumentAsItWas) {
    // Saving a scene without frames succeeds, so it is the loading that has to refuse it.
    const Scene empty = Scene::ofSequence(FrameSequence());
    const std::string emptyPath = file("empty.zscene");
    ASSERT_EQ(saveScene(empty, emptyPath.c_str()), 0);
    ASSERT_EQ(document().save(file("animation.sff").c_str()), 0);
    const RefusedCase cases[] = {
        {"no frames", readFile(emptyPath), kFileNoFrames},
        {"an animation file named .zscene", readFile(file("animation.sff")), -1},
        {"a bare magic", std::string("ZSCN\r\n\x1a\n", 8), -1},
    };
    makeTwoFigures(scene);
    // Starts the document after the figures are added, so its history is empty and the expected 0
    // undo steps show that a refused load records none.
    startEditingDocument("pair.zscene");
    const Scene before = scene;
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file("refused.zscene");
        ASSERT_TRUE(writeFile(path, c.bytes));
        Outcome status;
        EXPECT_EQ(loadDocumentFrom(path, &status), -1);
        EXPECT_NE(status.code, kOk);
        if (c.code >= 0) {
            EXPECT_EQ(status.code, c.code);
        }
        EXPECT_TRUE(sameScene(scene, before));
        EXPECT_EQ(documentName(), "pair.zscene");
        EXPECT_EQ(undoStepsBack(), 0);
    }
}

// The ending counts only at the end of the last path part and needs its dot: "zscene" alone, a
// further ".bak" and a folder called dir.zscene do not make a scene file.
TEST(SceneFileNames, ASceneFileIsKnownByItsExtensionInAnyCase) {
    const struct {
        const char* name;
        bool scene;
    } cases[] = {
        {"walk.zscene", true}, {"/t/WALK.ZScene", true}, {"walk.sff", false},
        {"walk.zscene.bak", false}, {"zscene", false}, {"/t/dir.zscene/walk", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSceneFileName(c.name), c.scene) << c.name;
}

// A final .sff in either case is replaced; any other name is kept whole and extended, so
// walk.sff.bak becomes walk.sff.bak.zscene, and a .sff in a folder name is left alone.
TEST(SceneFileNames, TheSceneInPlaceOfAnAnimationFileTakesItsNameWithoutTheSff) {
    const struct {
        const char* animation;
        const char* scene;
    } cases[] = {
        {"/t/walk.sff", "/t/walk.zscene"},
        {"/t/WALK.SFF", "/t/WALK.zscene"},
        {"walk", "walk.zscene"},
        {"/t/walk.sff.bak", "/t/walk.sff.bak.zscene"},
        {"/t/dir.sff/walk", "/t/dir.sff/walk.zscene"},
    };
    for (const auto& c : cases) EXPECT_EQ(sceneFileNameFor(c.animation), c.scene) << c.animation;
}

}  // namespace
