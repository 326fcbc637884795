// SPDX-License-Identifier: GPL-3.0-or-later
// The Figure menu's commands: each change one undo step that undo takes back
// bit for bit, refusals with their reasons leaving the scene as it was, a
// figure from a file matched to the scene's frames, and the selected figure
// following undo and redo.

#include "session_fixture.h"

#include "anim/scene_file.h"
#include "editing/command_status.h"
#include "editing/editing_session.h"
#include "editing/figure_commands.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "editing/limb_commands.h"
#include "editing/session_changes.h"
#include "pose/frame_compare.h"
#include "reasons/reason.h"
#include "support/temp_dir.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Tests the figure commands through three tables and a group of single tests, on a fixture with
// five frames and two figures, the second selected. Rows of kRefusals must leave no trace, rows of
// kChanges must be undone and redone exactly, and rows of kFigureStepSizes bound the memory a step
// takes. Files to import are written into the test's own directory by the fixture's helpers, and
// fileFigure, called again with the same count, gives the poses and placements to expect from
// them. Helpers that build state change the scene directly, so the history holds only what the
// commands under test put there.
FrameSequence only(const Frame& frame) {
    FrameSequence sequence;
    sequence.append(frame);
    return sequence;
}

// The limbs of two frames bit for bit, their timing aside.
bool samePose(Frame a, const Frame& b) {
    // The parameter is a copy, so its timing can be overwritten with b's; whatever still differs
    // is in the limbs.
    a.interval = b.interval;
    a.frequency = b.frequency;
    a.easing = b.easing;
    return sameStoredValues(only(a), only(b));
}

// Notes are bit masks, and undo may report several changes in one, so the flag is tested by
// itself.
bool sawFigureChange(const std::vector<unsigned>& notes) {
    for (unsigned note : notes) {
        if ((note & kSelectedFigureChanged) != 0) return true;
    }
    return false;
}

// `count` frames of poses other than the session's, timed 40, 80, ...
// ms, every one placed apart along x, y, z and turned.
SceneFigure fileFigure(const char* name, Colour colour, int count) {
    SceneFigure figure;
    figure.name = name;
    figure.colour = colour;
    for (int i = 0; i < count; ++i) {
        // The seeds 70, 71, ... let a check name the file frame a pose came from; sceneFile gives
        // its second figure 90, 91, ... for the same reason.
        Frame pose = distinctPose(70.0f + float(i));
        pose.interval = 40 * (i + 1);
        pose.frequency = 9;
        pose.easing = static_cast<std::uint8_t>((i + 1) % 2);
        figure.poses.append(pose);
        // One placement per pose, with x running -3, -2.5, -2 and so on. The tests that expect an
        // imported figure's x work from these steps.
        figure.placements.push_back({-3.0f + 0.5f * float(i), 0.4f * float(i), 2.0f, 0.3f});
    }
    figure.poses.rebuildHierarchy(kLimbParents);
    return figure;
}

// The session's five frames with a second figure, its own poses and
// placements, selected; frame 2 and LEGUPR current.
class FigureCommands : public SessionTest {
protected:
    // The first figure is placed at x 0, 0.25, 0.5, 0.75 and 1 over the five frames, to the left
    // of the second one throughout. Notes from this set-up are dropped at the end, so a test sees
    // only those of its own commands.
    void SetUp() override {
        SessionTest::SetUp();
        for (std::int32_t i = 0; i < scene.count(); ++i) scene.setPlacement(0, i, {0.25f * float(i), 0.0f, -1.0f, 0.0f});
        addSecondFigure();
        takeNotes();
    }

public:
    // A scene file of two figures, "Left" and "Right", of `count` frames.
    std::string sceneFile(int count) {
        std::vector<SceneFigure> figures;
        figures.push_back(fileFigure("Left", {0x10, 0x20, 0x30}, count));
        figures.push_back(fileFigure("Right", {0x40, 0x50, 0x60}, count));
        // Replaces the frames that fileFigure made, timing included, which is why the limb parents
        // are rebuilt and the timing copied over afterwards.
        for (int i = 0; i < count; ++i) figures[1].poses.assignAt(i, distinctPose(90.0f + float(i)));
        figures[1].poses.rebuildHierarchy(kLimbParents);
        // Timing equal across figures, as a scene keeps it.
        for (int i = 0; i < count; ++i) {
            figures[1].poses.setInterval(i, figures[0].poses.interval(i));
            figures[1].poses.setFrequency(i, figures[0].poses.frequency(i));
            figures[1].poses.setEasing(i, figures[0].poses.easing(i));
        }
        // The count is part of the file name; rows of kRefusals open "pair-2.zscene" by name after
        // their preparation has written it.
        const std::string name = dir.file("pair-" + std::to_string(count) + ".zscene");
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(saveScene(Scene::ofFigures(std::move(figures)), name.c_str()), 0);
        return name;
    }

    // Saves the poses alone, so the figure's name, colour and placements do not reach the file.
    // Importing it has to supply all three.
    std::string animationFile(int count) {
        const std::string name = dir.file("one-" + std::to_string(count) + ".sff");
        EXPECT_EQ(fileFigure("Figure 1", {}, count).poses.save(name.c_str()), 0);
        return name;
    }

    // Public, like the helpers above, because the tables' lambdas reach them through a
    // FigureCommands reference.
    TempDir dir;
};

// One command that must be turned down, with the reason it has to give. The lambdas receive the
// fixture since their files live in its directory. A null `sentence` leaves the wording unchecked,
// and a null `file` marks a refusal that names no file.
struct Refusal {
    const char* name;
    std::function<void(FigureCommands&)> prepare;
    std::function<int(FigureCommands&, Outcome*)> command;
    int code;
    const char* sentence;   // describe()'s, %s for the dir's file named in `file`
    const char* file;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// Adds copies until the scene holds kMaxFigures, starting from however many there are: from two
// figures the new indices run from 2 to 63. The copies go straight into the scene, so the history
// gets no steps.
void fillScene(FigureCommands&) {
    for (std::int32_t next = session.scene.figureCount(); next < kMaxFigures; ++next) {
        ASSERT_EQ(session.scene.addCopyOf(0), next);
    }
}

// Limits are tried just past the edge: 256 bytes for a name that may have 255, and a 65th figure
// where 64 fit. In "Fig\xe9" the last byte opens a three-byte UTF-8 sequence that never continues.
// The first row's preparation is itself a command and leaves an undo step, so the test compares
// the history before and after and does not expect it to be empty.
const Refusal kRefusals[] = {
    {"the last figure", [](FigureCommands&) { ASSERT_EQ(removeFigure(), kCommandDone); },
     [](FigureCommands&, Outcome* why) { return removeFigure(why); }, kSceneLastFigure,
     "the last figure of a scene cannot be removed", nullptr},
    {"an empty name", [](FigureCommands&) {}, [](FigureCommands&, Outcome* why) { return renameFigure("", why); },
     kSceneNameEmpty, "a figure needs a name", nullptr},
    {"a slash", [](FigureCommands&) {}, [](FigureCommands&, Outcome* why) { return renameFigure("left/right", why); },
     kSceneNameSlash, "a figure's name cannot hold '/'", nullptr},
    {"the other's name", [](FigureCommands&) {},
     [](FigureCommands&, Outcome* why) { return renameFigure("Figure 1", why); }, kSceneNameTaken,
     "another figure has that name", nullptr},
    {"a long name", [](FigureCommands&) {},
     [](FigureCommands&, Outcome* why) { return renameFigure(std::string(256, 'x'), why); }, kSceneNameTooLong,
     "a figure's name can be at most 255 bytes long", nullptr},
    {"not UTF-8", [](FigureCommands&) {}, [](FigureCommands&, Outcome* why) { return renameFigure("Fig\xe9", why); },
     kSceneNameNotText, "a figure's name must be UTF-8 text", nullptr},
    {"a 65th copy", fillScene, [](FigureCommands&, Outcome* why) { return addFigure(why); }, kSceneFull,
     "a scene holds at most 64 figures", nullptr},
    {"a 65th from a file", fillScene,
     [](FigureCommands& t, Outcome* why) { return addFigureFromFile(t.animationFile(3), 0, why); }, kSceneFull,
     "a scene holds at most 64 figures", nullptr},
    {"a truncated file",
     [](FigureCommands& t) {
         const std::string name = t.animationFile(3);
         // Ten bytes off the end cut into the third frame only, hence the "2 of 3 frames" in the
         // expected sentence.
         std::filesystem::resize_file(name, std::filesystem::file_size(name) - 10);
     },
     [](FigureCommands& t, Outcome* why) { return addFigureFromFile(t.dir.file("one-3.sff"), 0, why); },
     kFileTruncated, "%s: file ends after 2 of 3 frames", "one-3.sff"},
    {"a damaged scene",
     [](FigureCommands& t) {
         const std::string name = t.sceneFile(2);
         // Opened for reading and writing, the file keeps its contents, and only its first four
         // bytes are replaced. Opening it for writing alone would empty it and test a different
         // failure.
         std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
         file.write("ZSCX", 4);
     },
     [](FigureCommands& t, Outcome* why) { return addFigureFromFile(t.dir.file("pair-2.zscene"), 1, why); },
     kFileNotScene, nullptr, "pair-2.zscene"},
    {"an empty file", [](FigureCommands& t) { std::ofstream(t.dir.file("empty.sff")).write("\0\0\0\0", 4); },
     [](FigureCommands& t, Outcome* why) { return addFigureFromFile(t.dir.file("empty.sff"), 0, why); },
     kFileNoFrames, nullptr, "empty.sff"},
};

class FigureRefusal : public FigureCommands, public ::testing::WithParamInterface<Refusal> {};

// Records scene, selection and next undo action after the preparation, runs the command, and
// expects all three unchanged and no notification sent. The return value says only that the
// command was refused; the reason comes through the Outcome.
TEST_P(FigureRefusal, SaysWhyAndLeavesTheSceneTheSelectionAndTheHistoryAsTheyWere) {
    const Refusal& c = GetParam();
    c.prepare(*this);
    const Scene before = scene;
    const std::int32_t figure = state.selectedFigure;
    const std::int32_t undoAction = session.history.undoAction();
    takeNotes();

    Outcome why;
    EXPECT_EQ(c.command(*this, &why), kCommandRefused);
    EXPECT_EQ(why.code, c.code);
    if (c.file != nullptr) {
        EXPECT_EQ(why.name, dir.file(c.file));
    }
    if (c.sentence != nullptr) {
        std::string expected = c.sentence;
        // A row that has both a sentence and a file must contain "%s": without it find() gives
        // npos and replace() throws.
        if (c.file != nullptr) expected.replace(expected.find("%s"), 2, dir.file(c.file));
        EXPECT_EQ(describe(why), expected);
    }
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_EQ(state.selectedFigure, figure);
    EXPECT_EQ(session.history.undoAction(), undoAction);
    EXPECT_TRUE(takeNotes().empty());
}

// Test names may hold only letters, digits and underscores, so everything but letters and digits
// is dropped: "a 65th copy" becomes "a65thcopy". Two rows of one table must not shrink to the same
// name.
std::string caseName(const char* text) {
    std::string name;
    for (const char* ch = text; *ch != '\0'; ++ch) {
        // The cast matters where char is signed, as std::isalnum is undefined for negative values
        // other than EOF.
        if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return caseName(info.param.name); });

// One command that must succeed, with the selected figure before and after it. `check` gets copies
// of both scenes and looks only at the command's effect; undo and redo are left to the test.
struct Change {
    const char* name;
    std::int32_t selectedBefore;
    std::function<int(FigureCommands&)> command;
    std::int32_t selectedAfter;
    std::function<void(const Scene& after, const Scene& before)> check;
    // The default lets rows that manage with two figures leave this entry out.
    bool threeFigures = false;   // a third figure of its own first
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// The expected selections follow one pattern. An added figure goes to the end and is selected.
// After a removal the index stays if a figure has moved into it, and otherwise drops to the new
// last one: removing 1 of three leaves 1 selected, removing 2 of three gives 1, and removing 1 of
// two gives 0.
const Change kChanges[] = {
    {"add a copy of the first", 0, [](FigureCommands&) { return addFigure(); }, 2,
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.figureCount(), 3);
         EXPECT_TRUE(sameFigure(a, 1, b, 1));
         EXPECT_EQ(a.name(2), "Figure 3");
         EXPECT_EQ(a.colour(2), kFigurePalette[2]);
         EXPECT_TRUE(sameStoredValues(a.poses(2), b.poses(0)));
         for (std::int32_t i = 0; i < a.count(); ++i) {
             // The copy stands 1.5 further along x than its source in each frame, so it follows
             // the same path beside it.
             EXPECT_FLOAT_EQ(a.placementAt(2, i).x, b.placementAt(0, i).x + 1.5f) << "frame " << i;
             EXPECT_EQ(a.placementAt(2, i).z, b.placementAt(0, i).z) << "frame " << i;
         }
     }},
    {"remove the second", 1, [](FigureCommands&) { return removeFigure(); }, 0,
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.figureCount(), 1);
         EXPECT_TRUE(sameFigure(a, 0, b, 0));
     }},
    {"remove the first", 0, [](FigureCommands&) { return removeFigure(); }, 0,
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.figureCount(), 1);
         // The remaining figure moves down to index 0, so it is compared with the old figure 1.
         EXPECT_TRUE(sameFigure(a, 0, b, 1));
     }},
    {"rename", 1, [](FigureCommands&) { return renameFigure("Rechts (Zweite)"); }, 1,
     [](const Scene& a, const Scene& b) {
         EXPECT_EQ(a.name(1), "Rechts (Zweite)");
         EXPECT_TRUE(sameStoredValues(a.poses(1), b.poses(1)));
         EXPECT_TRUE(sameFigure(a, 0, b, 0));
     }},
    {"recolour", 0, [](FigureCommands&) { return recolourFigure({0x12, 0x34, 0x56}); }, 0,
     [](const Scene& a, const Scene& b) {
         EXPECT_EQ(a.colour(0), (Colour{0x12, 0x34, 0x56}));
         EXPECT_EQ(a.name(0), b.name(0));
         EXPECT_TRUE(sameFigure(a, 1, b, 1));
     }},
    {"add from a scene file", 0, [](FigureCommands& t) { return addFigureFromFile(t.sceneFile(5), 1); }, 2,
     [](const Scene& a, const Scene&) {
         ASSERT_EQ(a.figureCount(), 3);
         EXPECT_EQ(a.name(2), "Right");
         EXPECT_EQ(a.colour(2), (Colour{0x40, 0x50, 0x60}));
         // Figure 1 of the file is "Right", whose poses are numbered from 90, so its frame 3 is
         // pose 93.
         EXPECT_TRUE(samePose(a.frameAt(2, 3), distinctPose(93.0f)));
     }},
    {"add from a shorter file", 1, [](FigureCommands& t) { return addFigureFromFile(t.sceneFile(2), 1); }, 2,
     [](const Scene& a, const Scene&) {
         ASSERT_EQ(a.figureCount(), 3);
         ASSERT_EQ(a.count(), 5);
         // The file has two frames, so its last pose, 91, must still be there in the scene's last
         // frame.
         EXPECT_TRUE(samePose(a.frameAt(2, 4), distinctPose(91.0f)));
     }},
    {"add from a longer file", 1, [](FigureCommands& t) { return addFigureFromFile(t.sceneFile(9), 0); }, 2,
     [](const Scene& a, const Scene&) {
         ASSERT_EQ(a.figureCount(), 3);
         // Nine frames in the file against five in the scene: here the scene grows, where a
         // shorter file leaves its length alone.
         ASSERT_EQ(a.count(), 9);
     }},
    {"add a copy of the middle one", 1, [](FigureCommands&) { return addFigure(); }, 3,
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.figureCount(), 4);
         // The copy of the middle figure lands at the end, index 3, not next to its source.
         EXPECT_TRUE(sameStoredValues(a.poses(3), b.poses(1)));
     },
     true},
    {"remove the first of three", 0, [](FigureCommands&) { return removeFigure(); }, 0,
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.figureCount(), 2);
         EXPECT_TRUE(sameFigure(a, 0, b, 1));
         EXPECT_TRUE(sameFigure(a, 1, b, 2));
     },
     true},
    {"remove the middle of three", 1, [](FigureCommands&) { return removeFigure(); }, 1,
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.figureCount(), 2);
         EXPECT_TRUE(sameFigure(a, 0, b, 0));
         EXPECT_TRUE(sameFigure(a, 1, b, 2));
     },
     true},
    {"remove the last of three", 2, [](FigureCommands&) { return removeFigure(); }, 1,
     [](const Scene& a, const Scene& b) {
         ASSERT_EQ(a.figureCount(), 2);
         EXPECT_TRUE(sameFigure(a, 0, b, 0));
         EXPECT_TRUE(sameFigure(a, 1, b, 1));
     },
     true},
};

// A third figure, "Dritte", of poses and placements of its own: every
// placement zero but one -0, which undo must give back as a -0.
void addThirdFigure(Scene& scene) {
    ASSERT_EQ(scene.addCopyOf(0), 2);
    ASSERT_EQ(scene.rename(2, "Dritte"), 0);
    scene.recolour(2, {0x70, 0x10, 0x10});
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        scene.assignPose(2, i, distinctPose(60.0f + float(i)));
        scene.setPlacement(2, i, {});
    }
    // 0.0f and -0.0f compare equal with ==, so only a bitwise comparison can tell that the sign
    // got lost on the way through the history.
    scene.setPlacement(2, 3, {0.0f, 0.0f, -0.0f, 0.0f});
    scene.rebuildHierarchy(kLimbParents);
}

class FigureChange : public FigureCommands, public ::testing::WithParamInterface<Change> {};

// Any third figure and the starting selection are set directly, before the scene is copied, so the
// command's step is the only one in the history. After the undo, canUndo() and documentChanged()
// must both be false: taking back the only change also makes the document count as unchanged.
TEST_P(FigureChange, IsOneStepThatUndoTakesBackBitForBitWithTheFigureThatWasSelected) {
    const Change& c = GetParam();
    if (c.threeFigures) addThirdFigure(scene);
    state.selectedFigure = c.selectedBefore;
    const Scene before = scene;
    ASSERT_EQ(c.command(*this), kCommandDone);
    const Scene after = scene;
    c.check(after, before);
    EXPECT_EQ(state.selectedFigure, c.selectedAfter);
    EXPECT_TRUE(documentChanged());

    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_EQ(state.selectedFigure, c.selectedBefore);
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(documentChanged());
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, after));
    EXPECT_EQ(state.selectedFigure, c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return caseName(info.param.name); });

// Sixteen placed figures of 60 frames, the tenth selected.
void fillCrowd(Scene& scene, EditorState& state) {
    while (scene.figureCount() < 16) ASSERT_GE(scene.addCopyOf(1), 0);
    while (scene.count() < 60) scene.duplicateFrame(scene.count() - 1);
    state.selectedFigure = 9;
}

// What one placed figure of `frames` frames costs stored, its name aside.
std::size_t placedFigureBytes(std::int32_t frames) {
    // Poses and placements are both kept per frame, so the cost grows with the frame count alone.
    return std::size_t(frames) * (sizeof(StoredFrame) + sizeof(Placement));
}

struct FigureStepSize {
    const char* name;
    std::function<int(FigureCommands&)> command;
    std::int32_t framesAdded;   // to the scene's 60, on every other figure
};

void PrintTo(const FigureStepSize& c, std::ostream* os) { *os << c.name; }

// The scene has 60 frames by then, so a file of 64 adds 4 to it and a file of 3 adds none.
const FigureStepSize kFigureStepSizes[] = {
    {"add a copy", [](FigureCommands&) { return addFigure(); }, 0},
    {"add from a shorter file", [](FigureCommands& t) { return addFigureFromFile(t.sceneFile(3), 0); }, 0},
    {"add from a longer file", [](FigureCommands& t) { return addFigureFromFile(t.sceneFile(64), 1); }, 4},
    {"remove", [](FigureCommands&) { return removeFigure(); }, 0},
};

class FigureStepSizes : public FigureCommands, public ::testing::WithParamInterface<FigureStepSize> {};

TEST_P(FigureStepSizes, KeepOneFigureAndTheFramesItAddsNotTheScene) {
    const FigureStepSize& c = GetParam();
    fillCrowd(scene, state);
    const Scene before = scene;
    ASSERT_EQ(c.command(*this), kCommandDone);
    const std::int32_t frames = 60 + c.framesAdded;
    ASSERT_EQ(scene.count(), frames);
    // Allows the step itself, one figure over all resulting frames, the added frames of 16
    // figures, and one name of the greatest length. With 4 frames added that is 64 + 16 * 4 = 128
    // stored frames, and with none added 60, while the 16 figures of the whole scene come to 960.
    // A step that kept a copy of the scene would go far beyond this.
    const std::size_t most =
        sizeof(HistoryStep) + placedFigureBytes(frames) + 16 * placedFigureBytes(c.framesAdded) + kMaxFigureNameBytes;
    // With the placements subtracted, this is the size of one figure's poses. The lower bound
    // catches a count that leaves out the figure which the step has to keep.
    EXPECT_GE(session.history.bytes(), placedFigureBytes(frames) - frames * sizeof(Placement));
    EXPECT_LE(session.history.bytes(), most);
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureStepSizes, ::testing::ValuesIn(kFigureStepSizes),
                         [](const ::testing::TestParamInfo<FigureStepSize>& info) {
                             return caseName(info.param.name);
                         });

TEST_F(FigureCommands, AFigureFromAShorterFileHoldsItsLastPoseAndPlaceThroughTheScenesLaterFrames) {
    // The current frame decides which positions the new figure is set beside, so the x values
    // expected below hold for frame 4 only.
    state.currentFrame = 4;
    const Scene before = scene;
    ASSERT_EQ(addFigureFromFile(sceneFile(3), 0), kCommandDone);
    ASSERT_EQ(scene.figureCount(), 3);
    ASSERT_EQ(scene.count(), 5);
    EXPECT_EQ(scene.name(2), "Left");
    EXPECT_EQ(scene.colour(2), (Colour{0x10, 0x20, 0x30}));
    const SceneFigure file = fileFigure("Left", {}, 3);
    for (std::int32_t i = 0; i < 5; ++i) {
        // Maps scene frames 0 to 4 onto file frames 0, 1, 2, 2, 2.
        const std::int32_t from = i < 3 ? i : 2;
        EXPECT_TRUE(samePose(scene.frameAt(2, i), file.poses.frameAt(from))) << "frame " << i;
        // In frames the scene already has, its own timing stands and the file's is ignored.
        EXPECT_EQ(scene.interval(i), before.interval(i)) << "frame " << i;
        EXPECT_EQ(scene.frameAt(2, i).frequency, before.frequency(i)) << "frame " << i;
        EXPECT_EQ(scene.frameAt(2, i).easing, before.easing(i)) << "frame " << i;
        EXPECT_EQ(scene.placementAt(2, i).y, file.placements[std::size_t(from)].y) << "frame " << i;
        EXPECT_EQ(scene.placementAt(2, i).facing, file.placements[std::size_t(from)].facing) << "frame " << i;
    }
    // Beside the right-most root of the current frame (figure 1's, at x 6),
    // its own steps along x kept.
    EXPECT_FLOAT_EQ(scene.placementAt(2, 4).x, 7.5f);
    // One shift applies to the whole path. The file's last x is -2 and has to become 6 + 1.5 = 7.5
    // in frame 4, a shift of 9.5, which takes the first x from -3 to 6.5.
    EXPECT_FLOAT_EQ(scene.placementAt(2, 0).x, 6.5f);
    EXPECT_TRUE(sameFigure(scene, 0, before, 0));
    EXPECT_TRUE(sameFigure(scene, 1, before, 1));
}

TEST_F(FigureCommands, AFigureFromAnAnimationFileTakesTheNextNameAndColourAndStandsBesideTheOthers) {
    state.currentFrame = 1;
    ASSERT_EQ(addFigureFromFile(animationFile(2), 0), kCommandDone);
    ASSERT_EQ(scene.figureCount(), 3);
    // Its "Figure 1" and black are the first figure's.
    EXPECT_EQ(scene.name(2), "Figure 3");
    EXPECT_EQ(scene.colour(2), kFigurePalette[2]);
    for (std::int32_t i = 0; i < 5; ++i) {
        // The file holds no placements, so the figure stands still at one spot in all five frames.
        // Its x is 1.5 to the right of the second figure, which is at 3 in the current frame 1.
        EXPECT_TRUE(samePlacement(scene.placementAt(2, i), {4.5f, 0.0f, 0.0f, 0.0f})) << "frame " << i;
    }
}

TEST_F(FigureCommands, AFigureFromALongerFileLengthensTheSceneWithTheFilesTiming) {
    state.currentFrame = 0;
    const Scene before = scene;
    ASSERT_EQ(addFigureFromFile(sceneFile(8), 0), kCommandDone);
    ASSERT_EQ(scene.figureCount(), 3);
    ASSERT_EQ(scene.count(), 8);
    EXPECT_EQ(scene.name(2), "Left");
    const SceneFigure file = fileFigure("Left", {}, 8);
    for (std::int32_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(samePose(scene.frameAt(2, i), file.poses.frameAt(i))) << "frame " << i;
        // Frames 0 to 4 keep the scene's timing, and the added frames 5 to 7 take the file's, for
        // all three figures. Frame 5, for example, gets an interval of 40 * 6 = 240.
        const Frame& timing = i < 5 ? before.frameAt(0, i) : file.poses.frameAt(i);
        for (std::int32_t f = 0; f < 3; ++f) {
            EXPECT_EQ(scene.frameAt(f, i).interval, timing.interval) << "figure " << f << " frame " << i;
            EXPECT_EQ(scene.frameAt(f, i).frequency, timing.frequency) << "figure " << f << " frame " << i;
            EXPECT_EQ(scene.frameAt(f, i).easing, timing.easing) << "figure " << f << " frame " << i;
        }
    }
    for (std::int32_t f = 0; f < 2; ++f) {
        for (std::int32_t i = 5; i < 8; ++i) {
            // The two older figures have nothing of their own for the added frames, so they hold
            // the pose and place of frame 4.
            EXPECT_TRUE(samePose(scene.frameAt(f, i), before.frameAt(f, 4))) << "figure " << f << " frame " << i;
            EXPECT_TRUE(samePlacement(scene.placementAt(f, i), before.placementAt(f, 4)))
                << "figure " << f << " frame " << i;
        }
    }
    // Figure 1 stands at x 2 in frame 0.
    EXPECT_FLOAT_EQ(scene.placementAt(2, 0).x, 3.5f);
    // The shift is fixed by frame 0, where -3 becomes 2 + 1.5 = 3.5, so it is 6.5; the file's x of
    // 0.5 in frame 7 then gives 7.
    EXPECT_FLOAT_EQ(scene.placementAt(2, 7).x, 7.0f);

    const Scene after = scene;
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, before));
    // Undo has to take the three added frames off the older figures too, besides removing the new
    // one.
    EXPECT_EQ(scene.count(), 5);
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_TRUE(sameScene(scene, after));
}

// Playback draws each figure from a copy of its blend frame, joining the
// joints by the parents it carries.
TEST_F(FigureCommands, AFigureFromAFileOrBackFromUndoJoinsItsPlayedPoseByTheRig) {
    ASSERT_EQ(addFigureFromFile(sceneFile(3), 1), kCommandDone);
    ASSERT_EQ(selectFigure(0), kCommandDone);
    ASSERT_EQ(removeFigure(), kCommandDone);
    ASSERT_EQ(undoChange(), kCommandDone);
    // Figure 0 has been removed and brought back by undo, and figure 2 came from the file. The
    // undo also returns the imported figure to index 2, since the removal had moved it down to 1.
    for (std::int32_t f : {0, 2}) {
        for (int k = 0; k < kLimbCount; ++k) {
            EXPECT_EQ(scene.poses(f).blendFrame.limbs[k].parent, kLimbParents[k]) << "figure " << f << " limb " << k;
        }
    }
}

// The file has figures 0 and 1, so 2 and -1 lie just outside on either side. The result is
// kOutOfRange, not the kCommandRefused given for a file that cannot be used.
TEST_F(FigureCommands, AFigureNumberTheFileDoesNotHaveIsOutOfRange) {
    const Scene before = scene;
    EXPECT_EQ(addFigureFromFile(sceneFile(2), 2), kOutOfRange);
    EXPECT_EQ(addFigureFromFile(sceneFile(2), -1), kOutOfRange);
    EXPECT_TRUE(sameScene(scene, before));
    EXPECT_FALSE(canUndo());
}

// The second figure is selected, and "Figure 2" is the name it already has. Such a command still
// reports success, but it must not leave an empty undo step or mark the document as changed.
TEST_F(FigureCommands, RenamingToItsOwnNameOrRecolouringToItsColourIsNoStep) {
    EXPECT_EQ(renameFigure("Figure 2"), kCommandDone);
    EXPECT_EQ(recolourFigure(scene.colour(1)), kCommandDone);
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(documentChanged());
}

TEST_F(FigureCommands, StepsRoundTheFiguresWithoutAnUndoStep) {
    ASSERT_EQ(addFigure(), kCommandDone);
    ASSERT_EQ(state.selectedFigure, 2);
    const int undoAction = session.history.undoAction();
    takeNotes();
    const struct {
        std::int32_t step;
        std::int32_t selected;
    } steps[] = {{1, 0}, {1, 1}, {-1, 0}, {-1, 2}, {-4, 1}, {3, 1}};
    // Steps wrap round the three figures in both directions, each from where the last one ended.
    // From 2, a step of -4 gives -2, which wraps to 1; a step of 3 from there comes back to 1.
    for (const auto& s : steps) {
        ASSERT_EQ(stepFigure(s.step), kCommandDone);
        EXPECT_EQ(state.selectedFigure, s.selected) << "after a step of " << s.step;
    }
    EXPECT_EQ(session.history.undoAction(), undoAction);
    EXPECT_FALSE(canRedo());
    const std::vector<unsigned> notes = takeNotes();
    ASSERT_EQ(notes.size(), 5u);   // the step of 3 round three figures stays
    // Compared as a whole, so choosing a figure must not claim that frames or history changed.
    for (unsigned note : notes) EXPECT_EQ(note, unsigned(kSelectedFigureChanged));
    EXPECT_EQ(selectFigure(3), kOutOfRange);
    EXPECT_EQ(selectFigure(-1), kOutOfRange);
    EXPECT_EQ(state.selectedFigure, 1);
}

// The selection is not a step, so undo goes straight to the edit of figure 1 and selects that
// figure again, telling the views. Redo does the same from figure 0.
TEST_F(FigureCommands, UndoingAnEditSelectsTheFigureItChanged) {
    ASSERT_EQ(adjustSelectedLimb(kAngleXY, 0.5), kCommandDone);
    ASSERT_EQ(selectFigure(0), kCommandDone);
    takeNotes();
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_EQ(state.selectedFigure, 1);
    EXPECT_TRUE(sawFigureChange(takeNotes()));
    ASSERT_EQ(selectFigure(0), kCommandDone);
    ASSERT_EQ(redoChange(), kCommandDone);
    EXPECT_EQ(state.selectedFigure, 1);
}

// Both adjustments set the same angle of the same limb to 0.5, but on different figures. Joined
// into one step, a single undo would also take back the first; figure 1 still being at 0.5 shows
// that they are two.
TEST_F(FigureCommands, ChoosingAnotherFigureEndsAHeldRunOfChanges) {
    ASSERT_EQ(adjustSelectedLimb(kAngleXY, 0.5), kCommandDone);
    ASSERT_EQ(selectFigure(0), kCommandDone);
    ASSERT_EQ(adjustSelectedLimb(kAngleXY, 0.5), kCommandDone);
    ASSERT_EQ(undoChange(), kCommandDone);
    EXPECT_FLOAT_EQ(scene.frameAt(1, 2).limbs[LEGUPR].angleXY, 0.5f);
    EXPECT_EQ(state.selectedFigure, 0);
}

}  // namespace
