// SPDX-License-Identifier: GPL-3.0-or-later
// The scene: figures with placements over frames they share.

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "pose/float_bits.h"
#include "pose/kinematics.h"
#include "pose/standing_pose.h"
#include "reasons/reason.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Frame k of figure `figure`, told apart from every other by its angles.
Frame posedFrame(int figure, int k) {
    // Timing depends on k alone while the angles also carry the figure, so figures share their
    // timing and differ in pose. Frame 3 of figure 2 gets interval 130, frequency 2, easing 1,
    // ARMUPR angleXY about 2.3 and LEGUPL angleYZ about -2.15.
    Frame frame = standingFrame();
    frame.interval = 100 + 10 * k;
    frame.frequency = 1 + k % 2;
    frame.easing = static_cast<std::uint8_t>(k % 2);
    frame.limbs[ARMUPR].angleXY = 0.1f * float(k) + float(figure);
    frame.limbs[LEGUPL].angleYZ = -0.05f * float(k) - float(figure);
    // Runs after both angle writes, so that what it rebuilds rests on the final angles.
    rebuildHierarchy(frame, kLimbParents);
    return frame;
}

// Figure 1 at frame 2 stands at x 1.5, y 0.2, z -1 with facing 1.0. For figure 0 the z is -0.0f,
// which the bitwise comparison below keeps apart from +0.
Placement placementOf(int figure, int k) {
    return {float(figure) + 0.25f * float(k), 0.1f * float(k), -float(figure), 0.5f * float(k)};
}

// A scene of `figures` figures over `frames` frames, each figure-frame its own.
Scene sceneOf(int figures, int frames) {
    FrameSequence first;
    for (int k = 0; k < frames; ++k) first.append(posedFrame(0, k));
    Scene scene = Scene::ofSequence(first);
    // The copies must exist before the loop below can write to figures 1 and up; it then replaces
    // their poses and placements, so nothing of figure 0 shows through.
    for (int f = 1; f < figures; ++f) scene.addCopyOf(0);
    for (int f = 0; f < figures; ++f) {
        for (int k = 0; k < frames; ++k) {
            scene.assignPose(f, k, posedFrame(f, k));
            scene.setPlacement(f, k, placementOf(f, k));
        }
    }
    return scene;
}

// Every field of a frame the file keeps or the blend reads, bit for bit.
void expectSameFrame(const Frame& a, const Frame& b, const std::string& where) {
    // EXPECT rather than ASSERT, so one call reports every differing field and names the limb.
    EXPECT_EQ(a.interval, b.interval) << where;
    EXPECT_EQ(a.frequency, b.frequency) << where;
    EXPECT_EQ(a.easing, b.easing) << where;
    for (int k = 0; k < kLimbCount; ++k) {
        const Limb& x = a.limbs[k];
        const Limb& y = b.limbs[k];
        const std::string limb = where + " limb " + kLimbNames[k];
        // Comparing bits is stricter than comparing floats: 0.0f and -0.0f are equal as floats but
        // fail here.
        EXPECT_EQ(bitsOf(x.angleXY), bitsOf(y.angleXY)) << limb;
        EXPECT_EQ(bitsOf(x.angleYZ), bitsOf(y.angleYZ)) << limb;
        EXPECT_EQ(bitsOf(x.angleZX), bitsOf(y.angleZX)) << limb;
        EXPECT_EQ(bitsOf(x.length), bitsOf(y.length)) << limb;
        EXPECT_EQ(bitsOf(x.orientation.w), bitsOf(y.orientation.w)) << limb;
        EXPECT_EQ(bitsOf(x.orientation.x), bitsOf(y.orientation.x)) << limb;
        EXPECT_EQ(bitsOf(x.orientation.y), bitsOf(y.orientation.y)) << limb;
        EXPECT_EQ(bitsOf(x.orientation.z), bitsOf(y.orientation.z)) << limb;
        EXPECT_EQ(bitsOf(x.position.x), bitsOf(y.position.x)) << limb;
        EXPECT_EQ(bitsOf(x.position.y), bitsOf(y.position.y)) << limb;
        EXPECT_EQ(bitsOf(x.position.z), bitsOf(y.position.z)) << limb;
    }
}

// Takes the frame by value, so solving it leaves the caller's blended pose as it was.
Frame solvedCopy(Frame frame) {
    solvePose(frame);
    return frame;
}

void expectSamePlacement(const Placement& a, const Placement& b, const std::string& where) {
    EXPECT_EQ(bitsOf(a.x), bitsOf(b.x)) << where;
    EXPECT_EQ(bitsOf(a.y), bitsOf(b.y)) << where;
    EXPECT_EQ(bitsOf(a.z), bitsOf(b.z)) << where;
    EXPECT_EQ(bitsOf(a.facing), bitsOf(b.facing)) << where;
}

// One figure, every placement zero: the same edits on a scene and on a
// frame sequence leave the same frames, durations and blends.
TEST(Scene, OneFigureWithoutPlacementsIsAFrameSequence) {
    // The sequence serves as the reference: every edit is made on both sides in the same order,
    // and the results are compared only at the end.
    FrameSequence sequence;
    for (int k = 0; k < 4; ++k) sequence.append(posedFrame(0, k));
    Scene scene = Scene::ofSequence(sequence);

    scene.appendCopyOfLast();
    sequence.appendCopyOfLast();
    scene.duplicateFrame(1);
    sequence.insertAt(2, sequence.frameAt(1));
    // The first argument is where the copy goes, the second the frame it is taken from. The frames
    // stand at 0 1 1 2 3 3 before this, and at 2 0 1 1 2 3 3 after it.
    scene.insertCopy(0, 3);
    sequence.insertAt(0, sequence.frameAt(3));
    scene.eraseFrame(4);
    sequence.eraseAt(4);
    scene.moveFrame(0, 3);
    sequence.moveFrame(0, 3);
    scene.moveFrame(4, 1);
    sequence.moveFrame(4, 1);
    // From here on the indices refer to the rearranged frames, so a move that went differently on
    // the two sides would also put these values on different poses.
    scene.setInterval(2, 777);
    sequence.setInterval(2, 777);
    scene.setFrequency(1, 3);
    sequence.setFrequency(1, 3);
    scene.setEasing(0, SINUS);
    sequence.setEasing(0, SINUS);
    scene.adjustLimb(0, 2, ARMUPL, 0.3f, -0.1f, 0.2f, 0.05f, 1);
    sequence.adjustLimb(2, ARMUPL, 0.3f, -0.1f, 0.2f, 0.05f, 1);

    // Must stop the test on a mismatch, because the loop below uses the same index for both sides.
    ASSERT_EQ(scene.count(), sequence.count());
    EXPECT_EQ(scene.totalDuration(), sequence.totalDuration());
    // The edits touched neither name, colour nor placement, so the scene can still be kept as a
    // plain animation.
    EXPECT_TRUE(fitsAnimationFile(scene));
    // The caller owns the output of a blend: one pose and one placement for each figure.
    std::vector<Frame> poses(1);
    std::vector<Placement> placements(1);
    for (std::int32_t i = 0; i < sequence.count(); ++i) {
        expectSameFrame(scene.frameAt(0, i), sequence.frameAt(i), "frame " + std::to_string(i));
        expectSamePlacement(scene.placementAt(0, i), Placement{}, "frame " + std::to_string(i));
        // Preparing comes before blending and is done once per frame; the four factors below reuse
        // it.
        scene.prepareBlend(i);
        sequence.prepareBlend(i);
        for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
            scene.blend(i, t, poses.data(), placements.data());
            sequence.blend(i, t);
            // The scene's blended pose is solved here, while the sequence hands back its own
            // through solveBlendFrame, so joint positions are compared after solving on both
            // sides.
            solvePose(poses[0]);
            const Frame& expected = sequence.solveBlendFrame();
            expectSameFrame(poses[0], expected, "blend of frame " + std::to_string(i) + " at " + std::to_string(t));
            expectSamePlacement(placements[0], Placement{}, "blend");
        }
    }
}

TEST(Scene, EditsOfFramesActOnEveryFigure) {
    Scene scene = sceneOf(3, 4);
    scene.duplicateFrame(1);   // 0 1 1 2 3
    scene.eraseFrame(3);       // 0 1 1 3
    scene.moveFrame(3, 0);     // 3 0 1 1
    scene.insertCopy(4, 1);    // 3 0 1 1 0
    scene.appendCopyOfLast();  // 3 0 1 1 0 0
    // Maps a frame's present index to the k it was made with, which is all that posedFrame and
    // placementOf need to rebuild the expected values.
    const int order[] = {3, 0, 1, 1, 0, 0};
    ASSERT_EQ(scene.count(), 6);
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        for (std::int32_t i = 0; i < scene.count(); ++i) {
            const std::string where = "figure " + std::to_string(f) + " frame " + std::to_string(i);
            expectSameFrame(scene.frameAt(f, i), posedFrame(f, order[i]), where);
            expectSamePlacement(scene.placementAt(f, i), placementOf(f, order[i]), where);
        }
    }
    scene.setInterval(2, 5);
    std::int64_t sum = 0;
    // The last frame's interval is left out, since no frame follows it. Here the sum is 130 + 100
    // + 5 + 110 + 100 = 445.
    for (std::int32_t i = 0; i + 1 < scene.count(); ++i) sum += scene.interval(i);
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        EXPECT_EQ(scene.poses(f).interval(2), 5) << f;
        EXPECT_EQ(scene.poses(f).totalDuration(), sum) << f;
    }
}

TEST(Scene, AnAddedFigureIsACopyBesideItsOriginal) {
    Scene scene = sceneOf(2, 3);
    ASSERT_EQ(scene.rename(1, "Figure 3"), 0);
    // Starts out as a failure, so the ok() check below passes only if a successful call resets the
    // outcome.
    Outcome why = Outcome::of(kSceneFull);
    const std::int32_t added = scene.addCopyOf(1, &why);
    ASSERT_EQ(added, 2);
    EXPECT_TRUE(why.ok());
    // "Figure 3" is taken: the next free number.
    EXPECT_EQ(scene.name(2), "Figure 4");
    EXPECT_EQ(scene.colour(0), (Colour{0, 0, 0}));
    // The colour follows the new figure's index, not the figure it was copied from.
    EXPECT_EQ(scene.colour(2), kFigurePalette[2]);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        expectSameFrame(scene.frameAt(2, i), scene.frameAt(1, i), "frame " + std::to_string(i));
        Placement beside = placementOf(1, i);
        // Only x shifts. At frame 2 the original stands at x 1.5 and the copy at 3.0, with y, z
        // and facing the same bits.
        beside.x += 1.5f;
        expectSamePlacement(scene.placementAt(2, i), beside, "frame " + std::to_string(i));
    }
}

TEST(Scene, HoldsAtMost64Figures) {
    Scene scene = sceneOf(1, 2);
    // The scene starts with one figure, so this adds 63 more, and each call must return the index
    // of the new figure.
    for (int f = 1; f < kMaxFigures; ++f) ASSERT_EQ(scene.addCopyOf(0), f);
    Outcome why;
    // Figure 5 exists, so the full scene is the only ground for refusing.
    EXPECT_EQ(scene.addCopyOf(5, &why), -1);
    EXPECT_EQ(why.code, kSceneFull);
    EXPECT_EQ(describe(why), "a scene holds at most 64 figures");
    // The second way to add a figure must keep the same limit. Its name is unused and its frames
    // and placements come from this scene, so they give no other reason to refuse.
    SceneFigure another;
    another.name = "Another";
    another.poses = scene.poses(0);
    another.placements = scene.figureAt(0).placements;
    // Cleared so that the code left by the first refusal cannot satisfy the next check.
    why = Outcome{};
    EXPECT_EQ(scene.addFigure(another, &why), -1);
    EXPECT_EQ(why.code, kSceneFull);
    EXPECT_EQ(scene.figureCount(), 64);
    EXPECT_EQ(scene.name(63), "Figure 64");
}

TEST(Scene, RemovesAnyFigureButTheLast) {
    Scene scene = sceneOf(3, 2);
    ASSERT_EQ(scene.removeFigure(1), 0);
    ASSERT_EQ(scene.figureCount(), 2);
    // Later figures move down one index but keep their names and poses; nothing is renumbered.
    EXPECT_EQ(scene.name(1), "Figure 3");
    expectSameFrame(scene.frameAt(1, 1), posedFrame(2, 1), "the third figure, now second");
    ASSERT_EQ(scene.removeFigure(0), 0);
    Outcome why;
    EXPECT_EQ(scene.removeFigure(0, &why), -1);
    EXPECT_EQ(why.code, kSceneLastFigure);
    EXPECT_EQ(describe(why), "the last figure of a scene cannot be removed");
    // A refused removal leaves the remaining figure in place.
    EXPECT_EQ(scene.name(0), "Figure 3");
}

TEST(Scene, RenamesOnlyToAUsableName) {
    struct NameCase {
        std::string name;
        int expected;
    };
    // The lengths 255 and 256 sit on either side of the limit. "Figure 1" passes because a
    // figure's own name does not count as taken, while "Figure 2" belongs to the other figure.
    const NameCase cases[] = {
        {"Hero", kOk},
        {"Zoë", kOk},
        {"Figure 1", kOk},  // its own name
        {std::string(255, 'x'), kOk},
        {"", kSceneNameEmpty},
        {"left/right", kSceneNameSlash},
        {std::string(256, 'x'), kSceneNameTooLong},
        {"\xff", kSceneNameNotText},
        {"Zo\xc3", kSceneNameNotText},          // cut short
        {"\xc0\xaf", kSceneNameNotText},        // '/' in two bytes
        {"\xed\xa0\x80", kSceneNameNotText},    // a surrogate
        {"\xf4\x90\x80\x80", kSceneNameNotText},// beyond U+10FFFF
        {"Figure 2", kSceneNameTaken},
    };
    for (const NameCase& c : cases) {
        Scene scene = sceneOf(2, 1);
        // Starts with a code that no case expects, so both a success and a refusal have to write
        // their own.
        Outcome why = Outcome::of(kSceneCodeEnd);
        const std::int32_t result = scene.rename(0, c.name, &why);
        EXPECT_EQ(why.code, c.expected) << c.name;
        EXPECT_EQ(result, c.expected == kOk ? 0 : -1) << c.name;
        // A refused rename must keep the old name.
        EXPECT_EQ(scene.name(0), c.expected == kOk ? c.name : "Figure 1") << c.name;
        EXPECT_EQ(scene.name(1), "Figure 2");
    }
}

// Every figure at the same frame and factor, its pose as its own sequence
// blends it, its placement straight between this frame's and the next's;
// the last frame holds.
TEST(Scene, BlendsEveryFigureAtOneFrameAndFactor) {
    Scene scene = sceneOf(3, 3);
    std::vector<Frame> poses(3);
    std::vector<Placement> placements(3);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        scene.prepareBlend(i);
        EXPECT_TRUE(scene.isPrepared(i));
        // The last frame has no successor, so it is blended with itself: with three frames, index
        // 2 pairs with 2.
        const std::int32_t next = i + 1 < scene.count() ? i + 1 : i;
        for (float t : {0.0f, 0.25f, 0.9f}) {
            scene.blend(i, t, poses.data(), placements.data());
            for (std::int32_t f = 0; f < 3; ++f) {
                // A copy, so preparing and blending it does not disturb what the scene has
                // prepared.
                FrameSequence own = scene.poses(f);
                own.prepareBlend(i);
                own.blend(i, t);
                const std::string where = "figure " + std::to_string(f) + " frame " + std::to_string(i);
                expectSameFrame(solvedCopy(poses[f]), own.solveBlendFrame(), where);
                // For figure 1 between frames 0 and 1 at factor 0.25, x goes from 1.0 towards 1.25
                // and gives 1.0625.
                expectSamePlacement(placements[f],
                                    blendPlacement(scene.placementAt(f, i), scene.placementAt(f, next), t), where);
            }
        }
    }
}

TEST(Scene, FitsAnAnimationFileOnlyWhenItLosesNothing) {
    struct FitCase {
        const char* what;
        void (*change)(Scene&);
        bool fits;
    };
    // Placements are judged by value without tolerance: -0 counts as zero, yet a facing of 1e-30
    // is already a loss. The two-figure case zeroes the copy's placements, which were shifted
    // sideways, so that they are not what makes it fail.
    const FitCase cases[] = {
        {"as made", [](Scene&) {}, true},
        {"placements of -0", [](Scene& s) { s.setPlacement(0, 1, {-0.0f, -0.0f, -0.0f, -0.0f}); }, true},
        {"a position", [](Scene& s) { s.setPlacement(0, 1, {0, 0.4f, 0, 0}); }, false},
        {"a facing", [](Scene& s) { s.setPlacement(0, 0, {0, 0, 0, 1e-30f}); }, false},
        {"two figures", [](Scene& s) { s.addCopyOf(0); s.setPlacement(1, 0, {}); s.setPlacement(1, 1, {}); }, false},
        {"a name", [](Scene& s) { s.rename(0, "Hero"); }, false},
        {"a colour", [](Scene& s) { s.recolour(0, {0, 0, 1}); }, false},
    };
    for (const FitCase& c : cases) {
        // Built afresh for each case, so one change cannot carry over to the next, and with two
        // frames because the changes write to placements 0 and 1.
        FrameSequence sequence;
        sequence.append(posedFrame(0, 0));
        sequence.append(posedFrame(0, 1));
        Scene scene = Scene::ofSequence(sequence);
        c.change(scene);
        EXPECT_EQ(fitsAnimationFile(scene), c.fits) << c.what;
    }
}

}  // namespace
