// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/edit_history.h"

#include "pose/float_bits.h"
#include "pose/frame_compare.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each frame gets its own pose and timing, so a lost, doubled or swapped frame shows in a
// comparison. A count of 4 gives intervals 100, 200, 300 and 400, frequencies 1 to 4, and easing
// 0, 1, 0, 1.
FrameSequence posesOf(int count, float seed) {
    FrameSequence poses;
    for (int i = 0; i < count; ++i) {
        Frame frame = distinctPose(seed + float(i));
        frame.interval = 100 * (i + 1);
        frame.frequency = i + 1;
        frame.easing = static_cast<std::uint8_t>(i % 2);
        poses.append(frame);
    }
    poses.rebuildHierarchy(kLimbParents);
    return poses;
}

// Two figures of four frames, every pose and placement its own, the second
// figure renamed and coloured, so that a change of any of them shows.
Scene twoFigures() {
    // Figure 0 has the poses of seeds 1 to 4. The copy starts out equal to it, so the loop gives
    // it seeds 30 to 33; otherwise mixing up the two figures' poses would go unnoticed.
    Scene scene = Scene::ofSequence(posesOf(4, 1.0f));
    EXPECT_EQ(scene.addCopyOf(0), 1);
    for (std::int32_t i = 0; i < 4; ++i) {
        scene.assignPose(1, i, distinctPose(30.0f + float(i)));
        scene.setPlacement(0, i, {0.5f * float(i), 0.0f, -0.25f, 0.125f * float(i)});
        scene.setPlacement(1, i, {2.0f, 0.25f * float(i), 1.0f, -0.5f});
    }
    // Checks in this helper are EXPECT, not ASSERT: a fatal GoogleTest assertion returns without a
    // value, which a function returning a Scene cannot do.
    EXPECT_EQ(scene.rename(1, "Zweite"), 0);
    scene.recolour(1, {1, 2, 3});
    return scene;
}

// Everything a scene stores, bit for bit, as text that names what differs.
std::string contentsOf(const Scene& scene) {
    std::string text = std::to_string(scene.figureCount()) + " figures of " + std::to_string(scene.count());
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        const Colour c = scene.colour(f);
        text += "\nfigure " + scene.name(f) + " " + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                std::to_string(c.b);
        for (std::int32_t i = 0; i < scene.count(); ++i) {
            // Floats are compared by their bits. As numbers, 0 and -0 would count as equal and a
            // NaN would differ even from itself; as bits, -0 reads 2147483648 against 0, and a NaN
            // matches if its payload survived.
            const StoredFrame stored = storedFieldsOf(scene.frameAt(f, i));
            const Placement& p = scene.placementAt(f, i);
            text += "\n " + std::to_string(i) + ": " + std::to_string(stored.interval) + " " +
                    std::to_string(stored.frequency) + " " + std::to_string(stored.easing) + " at " +
                    std::to_string(bitsOf(p.x)) + " " + std::to_string(bitsOf(p.y)) + " " +
                    std::to_string(bitsOf(p.z)) + " " + std::to_string(bitsOf(p.facing)) + " limbs";
            for (const auto& limb : stored.limbBits) {
                for (std::uint32_t bits : limb) text += " " + std::to_string(bits);
            }
        }
    }
    return text;
}

// One edit with the frame range that must be announced to the history before it runs. The range
// has to cover each old frame the edit alters, moves or deletes.
struct SceneChange {
    const char* name;
    // The range is in the old scene's numbering. With four frames, {4, 0} inserts at the end and
    // replaces nothing, {1, 1} covers the deleted frame, and moving frame 0 to 3 needs {0, 4}
    // because the frames between shift too.
    std::int32_t first;
    std::int32_t removed;
    std::function<void(Scene&)> apply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SceneChange. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const SceneChange& c, std::ostream* out) { *out << c.name; }

// The played-pose test further down takes the load of three figures from here by its index, 12, so
// rows inserted before it would change what that test runs.
const SceneChange kSceneChanges[] = {
    {"second figure's limb", 2, 1, [](Scene& s) { s.adjustLimb(1, 2, ARMUPL, 0.25f, 0, 0, 0, 1); }},
    {"first figure's placement", 1, 1, [](Scene& s) { s.setPlacement(0, 1, {3.0f, 1.0f, -2.0f, 1.5f}); }},
    {"a placement back to zero", 3, 1, [](Scene& s) { s.setPlacement(1, 3, {}); }},
    {"every figure's interval", 0, 1, [](Scene& s) { s.setInterval(0, 9000); }},
    {"delete a frame", 1, 1, [](Scene& s) { s.eraseFrame(1); }},
    {"new frame", 4, 0, [](Scene& s) { s.appendCopyOfLast(); }},
    {"duplicate", 3, 0, [](Scene& s) { s.duplicateFrame(2); }},
    {"move a frame", 0, 4, [](Scene& s) { s.moveFrame(0, 3); }},
    {"rename", 0, 0, [](Scene& s) { s.rename(1, "Dritte"); }},
    {"recolour", 0, 0, [](Scene& s) { s.recolour(0, {9, 8, 7}); }},
    // Each name comes back to its own figure, never refused as taken.
    {"swap the names", 0, 0,
     [](Scene& s) {
         // A copy, taken before figure 0 gives the name up. The detour through "between" frees it
         // for figure 1, whose own old name, "Zweite", is then free for figure 0.
         const std::string first = s.name(0);
         s.rename(0, "between");
         s.rename(1, first);
         s.rename(0, "Zweite");
     }},
    {"load of one plain figure", 0, 4, [](Scene& s) { s = Scene::ofSequence(posesOf(6, 60.0f)); }},
    {"load of three figures", 0, 4,
     [](Scene& s) {
         // Both dimensions change at once: two figures of four frames become three figures of two,
         // so undo has to bring back frames as well as drop a figure.
         Scene loaded = Scene::ofSequence(posesOf(2, 70.0f));
         loaded.addCopyOf(0);
         loaded.addCopyOf(0);
         loaded.setPlacement(2, 1, {0.0f, -0.0f, 0.0f, 0.0f});
         s = std::move(loaded);
     }},
};

class EverySceneChange : public ::testing::TestWithParam<SceneChange> {};

TEST_P(EverySceneChange, UndoAndRedoRestoreEveryFigureAndPlacement) {
    const SceneChange& change = GetParam();
    Scene scene = twoFigures();
    const std::string before = contentsOf(scene);
    EditHistory history;

    // begin has to come before the change, while the old frames can still be read, and end after
    // it. The 7 is the action number, and each call also gives the cursor for its side: undo hands
    // back the one from begin, redo the one from end.
    history.begin(scene, 7, change.first, change.removed, {1, TORSO});
    change.apply(scene);
    history.end(scene, {2, NECK});
    const std::string after = contentsOf(scene);
    // An edit that changed nothing would let the undo comparisons below pass without proving
    // anything.
    ASSERT_NE(after, before);
    ASSERT_TRUE(history.canUndo());

    HistoryCursor cursor;
    ASSERT_EQ(history.undo(scene, &cursor), 0);
    EXPECT_EQ(contentsOf(scene), before);
    EXPECT_EQ(cursor.frame, 1);
    ASSERT_EQ(history.redo(scene, &cursor), 0);
    EXPECT_EQ(contentsOf(scene), after);
    EXPECT_EQ(cursor.frame, 2);
    // The second undo shows that redo left the step able to give back the old contents again,
    // after both sides have been swapped in once.
    ASSERT_EQ(history.undo(scene, &cursor), 0);
    EXPECT_EQ(contentsOf(scene), before);
}

INSTANTIATE_TEST_SUITE_P(EditHistory, EverySceneChange, ::testing::ValuesIn(kSceneChanges),
                         [](const ::testing::TestParamInfo<SceneChange>& info) {
                             // GoogleTest does not accept spaces or apostrophes in a parameter's
                             // test name, so "second figure's limb" becomes "secondfigureslimb".
                             // The shortened names must still differ from each other.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 // The cast matters where char is signed: isalnum is undefined for
                                 // negative values other than EOF.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

TEST(EditHistory, AStepOfOneFigureWithoutPlacementsCostsItsFramesAlone) {
    Scene scene = Scene::ofSequence(posesOf(3, 1.0f));
    EditHistory history;
    history.begin(scene, 1, 1, 1, {});
    scene.setInterval(1, 4321);
    history.end(scene, {});
    // Exact equality: the step counts a single stored frame, not an old and a new one, and no
    // placement for a figure that was not given any.
    EXPECT_EQ(history.bytes(), sizeof(HistoryStep) + sizeof(StoredFrame));
}

TEST(EditHistory, AStepOfTwoFiguresKeepsBothAndTheirPlacements) {
    Scene scene = twoFigures();
    EditHistory history;
    history.begin(scene, 1, 1, 1, {});
    scene.setInterval(1, 4321);
    history.end(scene, {});
    // The interval belongs to the frame in every figure, so one changed frame is stored once for
    // each of the two figures, along with its placement.
    EXPECT_EQ(history.bytes(), sizeof(HistoryStep) + 2 * (sizeof(StoredFrame) + sizeof(Placement)));
}

TEST(EditHistory, AChangeOfAPlacementAloneIsAStepAndOneThatKeepsItIsNone) {
    Scene scene = twoFigures();
    EditHistory history;
    history.begin(scene, 1, 2, 1, {});
    // Writing back the same placement leaves all bits as they were, so end finds no difference and
    // records no step.
    scene.setPlacement(1, 2, scene.placementAt(1, 2));
    history.end(scene, {});
    EXPECT_FALSE(history.canUndo());

    history.begin(scene, 1, 2, 1, {});
    // For frame 2 the fixture gives {2, 0.5, 1, -0.5}. Here y, z and facing repeat those values
    // and x alone changes, which is enough for a step.
    scene.setPlacement(1, 2, {-0.0f, 0.25f * 2.0f, 1.0f, -0.5f});
    history.end(scene, {});
    EXPECT_TRUE(history.canUndo());
}

TEST(EditHistory, ANameOrColourAloneKeepsNoFramesSoItFitsWhereOneFrameWouldNot) {
    Scene scene = twoFigures();
    // The limit leaves room for the step record and half a stored frame. A step that kept even one
    // frame of one figure would not fit, so canUndo below shows that no frames were kept.
    EditHistory history(sizeof(HistoryStep) + sizeof(StoredFrame) / 2);
    const std::string before = contentsOf(scene);
    history.begin(scene, 1, 0, 0, {});
    ASSERT_EQ(scene.rename(0, "Erste"), 0);
    scene.recolour(1, {4, 5, 6});
    history.end(scene, {});
    const std::string after = contentsOf(scene);
    ASSERT_TRUE(history.canUndo());
    ASSERT_EQ(history.undo(scene, nullptr), 0);
    EXPECT_EQ(contentsOf(scene), before);
    ASSERT_EQ(history.redo(scene, nullptr), 0);
    EXPECT_EQ(contentsOf(scene), after);
}

// twoFigures with a third, "Dritte", its own poses, a NaN angle, and every
// placement zero but one -0, which a step must keep as a -0.
Scene threeFigures() {
    Scene scene = twoFigures();
    EXPECT_EQ(scene.addCopyOf(0), 2);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        scene.assignPose(2, i, distinctPose(50.0f + float(i)));
        scene.setPlacement(2, i, {});
    }
    // A NaN with a payload. Undo has to return these exact bits, not just some NaN, for the text
    // comparison to match.
    scene.limbsAt(2, 1)[NECK].angleYZ = floatOf(0x7fc01234u);
    scene.setPlacement(2, 3, {0.0f, -0.0f, 0.0f, 0.0f});
    scene.rebuildHierarchy(kLimbParents);
    EXPECT_EQ(scene.rename(2, "Dritte"), 0);
    scene.recolour(2, {7, 7, 7});
    return scene;
}

// A figure of `count` frames timed as `scene` is, for as many frames as it
// has, and its own after that.
SceneFigure figureOf(const Scene& scene, std::int32_t count, const char* name) {
    SceneFigure figure;
    figure.name = name;
    figure.colour = {0x40, 0x50, 0x60};
    for (std::int32_t i = 0; i < count; ++i) {
        Frame pose = distinctPose(80.0f + float(i));
        // With a scene of four frames and a count of 7, frames 0 to 3 take the scene's intervals,
        // 100 to 400, and frames 4 to 6 get 165, 198 and 231.
        pose.interval = i < scene.count() ? scene.interval(i) : 33 * (i + 1);
        pose.frequency = i < scene.count() ? scene.frequency(i) : 5;
        pose.easing = i < scene.count() ? scene.easing(i) : std::uint8_t(1);
        figure.poses.append(pose);
        // One placement for each pose, so the two lists stay the same length. In frame 0 the
        // product is -0, another value that a comparison by number would miss.
        figure.placements.push_back({-1.0f * float(i), 0.5f, 0.25f, -0.75f});
    }
    figure.poses.rebuildHierarchy(kLimbParents);
    return figure;
}

struct OneFigureChange {
    const char* name;
    // The index of the figure added, in the new order, then that of the figure removed, in the old
    // order; -1 stands for none. Adding a fourth figure is {3, -1}, removing the first is {-1, 0}.
    FigureSpan span;
    std::int32_t first;   // of the frames it inserts on the other figures
    std::function<void(Scene&)> apply;
};

void PrintTo(const OneFigureChange& c, std::ostream* out) { *out << c.name; }

const OneFigureChange kOneFigureChanges[] = {
    {"add a copy", {3, -1}, 4, [](Scene& s) { s.addCopyOf(1); }},
    {"add one of as many frames", {3, -1}, 4, [](Scene& s) { s.addFigure(figureOf(s, 4, "Vierte")); }},
    // The others hold their last pose through the frames a longer one adds.
    {"add a longer one", {3, -1}, 4,
     [](Scene& s) {
         // Built before the loop, because figureOf copies the scene's timing for the frames the
         // scene has. After the loop it would find seven frames and use the held ones' timing for
         // the last three.
         SceneFigure added = figureOf(s, 7, "Vierte");
         while (s.count() < 7) {
             // The count before the append is the index of the new frame, so the timing goes to
             // frames 4, 5 and 6 in turn. Scene and figure then agree in length and timing.
             const std::int32_t i = s.count();
             s.appendCopyOfLast();
             s.setInterval(i, added.poses.interval(i));
             s.setFrequency(i, added.poses.frequency(i));
             s.setEasing(i, added.poses.easing(i));
         }
         s.addFigure(std::move(added));
     }},
    {"put one in the middle", {1, -1}, 4, [](Scene& s) { s.insertFigure(1, figureOf(s, 4, "Mitte")); }},
    {"remove the first", {-1, 0}, 4, [](Scene& s) { s.removeFigure(0); }},
    {"remove the middle", {-1, 1}, 4, [](Scene& s) { s.removeFigure(1); }},
    {"remove the last", {-1, 2}, 4, [](Scene& s) { s.removeFigure(2); }},
};

class EveryOneFigureChange : public ::testing::TestWithParam<OneFigureChange> {};

TEST_P(EveryOneFigureChange, UndoAndRedoTakeTheFigureAwayAndPutItBackBitForBit) {
    const OneFigureChange& change = GetParam();
    Scene scene = threeFigures();
    const std::string before = contentsOf(scene);
    EditHistory history;

    // No old frame is replaced, so removed is 0 and the span alone tells the history which figure
    // comes or goes. The cursor's third field is the figure: 2 before the change, 1 after it.
    history.begin(scene, 7, change.first, 0, {1, TORSO, 2}, {}, change.span);
    change.apply(scene);
    history.end(scene, {2, NECK, 1});
    const std::string after = contentsOf(scene);
    ASSERT_NE(after, before);
    ASSERT_TRUE(history.canUndo());

    HistoryCursor cursor;
    // The second round repeats the trip with a figure that has already passed through the history
    // once each way.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(history.undo(scene, &cursor), 0) << "round " << round;
        EXPECT_EQ(contentsOf(scene), before) << "round " << round;
        EXPECT_EQ(cursor.figure, 2);
        ASSERT_EQ(history.redo(scene, &cursor), 0) << "round " << round;
        EXPECT_EQ(contentsOf(scene), after) << "round " << round;
        EXPECT_EQ(cursor.figure, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EditHistory, EveryOneFigureChange, ::testing::ValuesIn(kOneFigureChanges),
                         [](const ::testing::TestParamInfo<OneFigureChange>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// Sixteen placed figures of 50 frames.
Scene crowd() {
    // The figures end up with indexes 0 to 15, so the next one added is 16, the index the spans
    // below announce.
    Scene scene = Scene::ofSequence(posesOf(50, 1.0f));
    while (scene.figureCount() < 16) scene.addCopyOf(scene.figureCount() - 1);
    return scene;
}

// What one placed figure of `frames` frames costs stored, its name aside.
std::size_t oneFigureBytes(std::int32_t frames) {
    return std::size_t(frames) * (sizeof(StoredFrame) + sizeof(Placement));
}

TEST(EditHistory, AStepThatAddsOrRemovesAFigureCountsThatFigureAloneBothWays) {
    const struct {
        const char* name;
        FigureSpan span;
        std::function<void(Scene&)> apply;
    } changes[] = {
        {"add", {16, -1}, [](Scene& s) { s.addCopyOf(4); }},
        {"remove", {-1, 4}, [](Scene& s) { s.removeFigure(4); }},
    };
    for (const auto& change : changes) {
        Scene scene = crowd();
        EditHistory history;
        history.begin(scene, 1, scene.count(), 0, {}, {}, change.span);
        change.apply(scene);
        history.end(scene, {});
        // For an added figure the old scene has nothing to store, yet the step already counts a
        // whole figure, since undo will move that figure into the step. Keeping all sixteen would
        // break the upper bound.
        const std::size_t counted = history.bytes();
        EXPECT_GE(counted, oneFigureBytes(50)) << change.name;
        EXPECT_LE(counted, sizeof(HistoryStep) + oneFigureBytes(50) + kMaxFigureNameBytes) << change.name;
        // The count holds for the side the step holds after an undo too.
        ASSERT_EQ(history.undo(scene, nullptr), 0) << change.name;
        EXPECT_EQ(history.bytes(), counted) << change.name;
    }
}

TEST(EditHistory, FramesALongerFigureAddsToTheOthersCountOnceForEach) {
    Scene scene = twoFigures();
    EditHistory history;
    history.begin(scene, 1, 4, 0, {}, {}, {2, -1});
    // Entry 2 is the longer figure. It grows the scene from 4 to 7 frames, so the total is 7 + 2 *
    // 3 = 13 placed frames.
    kOneFigureChanges[2].apply(scene);
    history.end(scene, {});
    ASSERT_EQ(scene.count(), 7);
    // Both placed: the figure's seven frames and the others' three each.
    EXPECT_LE(history.bytes(), sizeof(HistoryStep) + oneFigureBytes(7 + 2 * 3) + kMaxFigureNameBytes);
    EXPECT_GE(history.bytes(), oneFigureBytes(7 + 2 * 3));
}

TEST(EditHistory, AFigureAddedToASceneLargerThanTheLimitKeepsTheStepsBeforeIt) {
    Scene scene = crowd();
    // Room for a few figures, not for the scene.
    EditHistory history(4 * (sizeof(HistoryStep) + oneFigureBytes(50) + kMaxFigureNameBytes));
    history.begin(scene, 1, 3, 1, {3, TORSO, 5});
    scene.adjustLimb(5, 3, ARMUPL, 0.25f, 0, 0, 0, 1);
    history.end(scene, {3, TORSO, 5});
    const std::string limbChanged = contentsOf(scene);

    // Announcing the span lets the step count one figure, which fits beside the limb step. A lost
    // action of -1 then means that nothing was dropped.
    history.begin(scene, 2, scene.count(), 0, {3, TORSO, 5}, {}, {16, -1});
    scene.addCopyOf(5);
    history.end(scene, {3, TORSO, 16});
    EXPECT_EQ(history.lostAction(), -1);
    ASSERT_EQ(history.undo(scene, nullptr), 0);
    EXPECT_EQ(contentsOf(scene), limbChanged);
    EXPECT_EQ(history.undoAction(), 1);
}

TEST(EditHistory, AFigureThatCannotBeKeptDropsTheHistoryAndNamesTheChange) {
    Scene scene = crowd();
    // Room for 25 placed frames and a step record. The interval step needs 16, one for each
    // figure, and fits; the removed figure needs 50 and does not.
    EditHistory history(sizeof(HistoryStep) + oneFigureBytes(50) / 2);
    history.begin(scene, 1, 0, 1, {});
    scene.setInterval(0, 77);
    history.end(scene, {});
    ASSERT_TRUE(history.canUndo());
    history.begin(scene, 9, scene.count(), 0, {}, {}, {-1, 3});
    scene.removeFigure(3);
    history.end(scene, {});
    // The earlier interval step goes too. It lies behind a change that cannot be undone, and the
    // lost action is the 9 given to begin for the removal.
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.lostAction(), 9);
}

TEST(EditHistory, AFigureChangeThatIsNotTheOneItNamedIsForgotten) {
    const struct {
        const char* name;
        FigureSpan span;
        std::int32_t removed;
        std::function<void(Scene&)> apply;
    } changes[] = {
        {"another figure removed", {-1, 1}, 0, [](Scene& s) { s.removeFigure(0); }},
        {"none added", {2, -1}, 0, [](Scene& s) { s.setInterval(1, 5); }},
        {"added elsewhere", {0, -1}, 0, [](Scene& s) { s.addCopyOf(0); }},
        {"frames replaced too", {-1, 1}, 1, [](Scene& s) { s.removeFigure(1); }},
        {"both at once", {2, 1}, 0, [](Scene& s) { s.removeFigure(1); }},
    };
    for (const auto& change : changes) {
        Scene scene = twoFigures();
        EditHistory history;
        // A valid step comes first, so the empty history at the end shows that a mismatch clears
        // the earlier steps as well as its own.
        history.begin(scene, 1, 0, 1, {});
        scene.setInterval(0, 77);
        history.end(scene, {});
        // A plain figure change announces an insertion at the end of the frames. The row that also
        // replaces a frame starts at 0 instead, and is refused although its span names the right
        // figure.
        history.begin(scene, 2, change.removed == 0 ? scene.count() : 0, change.removed, {}, {}, change.span);
        change.apply(scene);
        history.end(scene, {});
        EXPECT_FALSE(history.canUndo()) << change.name;
        EXPECT_EQ(history.stepCount(), 0u) << change.name;
    }
}

// Playback draws each figure from a copy of its blend frame, joining the
// joints by the parents it carries.
TEST(EditHistory, EveryFigureAStepPutsBackJoinsItsPlayedPoseByTheRig) {
    const struct {
        const char* name;
        FigureSpan span;
        std::int32_t first;
        std::int32_t removed;
        std::function<void(Scene&)> apply;
    } changes[] = {
        {"a load", {}, 0, 4, kSceneChanges[12].apply},
        {"a removal", {-1, 1}, 4, 0, [](Scene& s) { s.removeFigure(1); }},
    };
    for (const auto& change : changes) {
        Scene scene = twoFigures();
        EditHistory history;
        history.begin(scene, 1, change.first, change.removed, {}, {}, change.span);
        change.apply(scene);
        history.end(scene, {});
        ASSERT_EQ(history.undo(scene, nullptr), 0) << change.name;
        // Fatal, because the loop below reads figures 0 and 1. Undo has to go from three figures
        // back to two after the load, and from one to two after the removal.
        ASSERT_EQ(scene.figureCount(), 2) << change.name;
        for (std::int32_t f = 0; f < 2; ++f) {
            for (int k = 0; k < kLimbCount; ++k) {
                EXPECT_EQ(scene.poses(f).blendFrame.limbs[k].parent, kLimbParents[k])
                    << change.name << ", figure " << f << " limb " << k;
            }
        }
    }
}

TEST(EditHistory, ReplacingTheFiguresInPartOfTheFramesCannotBeUndone) {
    Scene scene = twoFigures();
    EditHistory history;
    // The step covers frame 0 alone and names no figure, so the removed figure's other three
    // frames are not kept, and end has to drop the step instead of offering a partial undo.
    history.begin(scene, 1, 0, 1, {});
    scene.removeFigure(1);
    history.end(scene, {});
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.stepCount(), 0u);
}

}  // namespace
