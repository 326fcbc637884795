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
    Scene scene = Scene::ofSequence(posesOf(4, 1.0f));
    EXPECT_EQ(scene.addCopyOf(0), 1);
    for (std::int32_t i = 0; i < 4; ++i) {
        scene.assignPose(1, i, distinctPose(30.0f + float(i)));
        scene.setPlacement(0, i, {0.5f * float(i), 0.0f, -0.25f, 0.125f * float(i)});
        scene.setPlacement(1, i, {2.0f, 0.25f * float(i), 1.0f, -0.5f});
    }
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

struct SceneChange {
    const char* name;
    std::int32_t first;
    std::int32_t removed;
    std::function<void(Scene&)> apply;
};

void PrintTo(const SceneChange& c, std::ostream* out) { *out << c.name; }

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
         const std::string first = s.name(0);
         s.rename(0, "between");
         s.rename(1, first);
         s.rename(0, "Zweite");
     }},
    {"load of one plain figure", 0, 4, [](Scene& s) { s = Scene::ofSequence(posesOf(6, 60.0f)); }},
    {"load of three figures", 0, 4,
     [](Scene& s) {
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

    history.begin(scene, 7, change.first, change.removed, {1, TORSO});
    change.apply(scene);
    history.end(scene, {2, NECK});
    const std::string after = contentsOf(scene);
    ASSERT_NE(after, before);
    ASSERT_TRUE(history.canUndo());

    HistoryCursor cursor;
    ASSERT_EQ(history.undo(scene, &cursor), 0);
    EXPECT_EQ(contentsOf(scene), before);
    EXPECT_EQ(cursor.frame, 1);
    ASSERT_EQ(history.redo(scene, &cursor), 0);
    EXPECT_EQ(contentsOf(scene), after);
    EXPECT_EQ(cursor.frame, 2);
    ASSERT_EQ(history.undo(scene, &cursor), 0);
    EXPECT_EQ(contentsOf(scene), before);
}

INSTANTIATE_TEST_SUITE_P(EditHistory, EverySceneChange, ::testing::ValuesIn(kSceneChanges),
                         [](const ::testing::TestParamInfo<SceneChange>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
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
    EXPECT_EQ(history.bytes(), sizeof(HistoryStep) + sizeof(StoredFrame));
}

TEST(EditHistory, AStepOfTwoFiguresKeepsBothAndTheirPlacements) {
    Scene scene = twoFigures();
    EditHistory history;
    history.begin(scene, 1, 1, 1, {});
    scene.setInterval(1, 4321);
    history.end(scene, {});
    EXPECT_EQ(history.bytes(), sizeof(HistoryStep) + 2 * (sizeof(StoredFrame) + sizeof(Placement)));
}

TEST(EditHistory, AChangeOfAPlacementAloneIsAStepAndOneThatKeepsItIsNone) {
    Scene scene = twoFigures();
    EditHistory history;
    history.begin(scene, 1, 2, 1, {});
    scene.setPlacement(1, 2, scene.placementAt(1, 2));
    history.end(scene, {});
    EXPECT_FALSE(history.canUndo());

    history.begin(scene, 1, 2, 1, {});
    scene.setPlacement(1, 2, {-0.0f, 0.25f * 2.0f, 1.0f, -0.5f});
    history.end(scene, {});
    EXPECT_TRUE(history.canUndo());
}

TEST(EditHistory, ANameOrColourAloneKeepsNoFramesSoItFitsWhereOneFrameWouldNot) {
    Scene scene = twoFigures();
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

TEST(EditHistory, ReplacingTheFiguresInPartOfTheFramesCannotBeUndone) {
    Scene scene = twoFigures();
    EditHistory history;
    history.begin(scene, 1, 0, 1, {});
    scene.removeFigure(1);
    history.end(scene, {});
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.stepCount(), 0u);
}

}  // namespace
