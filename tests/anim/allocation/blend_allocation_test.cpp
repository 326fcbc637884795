// SPDX-License-Identifier: GPL-3.0-or-later
// Counts every allocation through the global operator new, to show that a
// playback tick's model work allocates nothing and that a refused file
// costs no frame storage.

#include "anim/easing.h"
#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "editing/playback_clock.h"
#include "pose/kinematics.h"
#include "support/counting_allocator.h"
#include "support/scripted_clock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Builds three frames whose angles and lengths differ from frame to frame, so that a blend between
// neighbours has motion in it; easing goes 0, 1, 0. The parents are set once the frames are in,
// because the tests below solve joint positions from them.
FrameSequence walkingSequence() {
    FrameSequence sequence;
    for (int f = 0; f < 3; ++f) {
        Frame frame;
        for (int i = 0; i < kLimbCount; ++i) {
            frame.limbs[i].angleXY = 0.2f * f + 0.05f * i;
            frame.limbs[i].angleYZ = -0.1f * f + 0.03f * i;
            frame.limbs[i].angleZX = 0.15f * f - 0.02f * i;
            frame.limbs[i].length = 0.5f + 0.1f * f;
        }
        frame.interval = 400;
        frame.frequency = 2;
        frame.easing = static_cast<std::uint8_t>(f % 2);
        sequence.append(frame);
    }
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

// Guards the tests below: if the counter were not hooked into operator new, their expected
// difference of 0 would pass without proving anything.
TEST(BlendAllocation, TheCounterSeesAllocations) {
    const std::uint64_t before = counting_allocator::allocations;
    // The volatile pointer keeps the compiler from dropping an allocation whose result is
    // otherwise unused.
    void* volatile p = ::operator new(64);
    ::operator delete(p);
    EXPECT_EQ(counting_allocator::allocations - before, 1u);
}

TEST(BlendAllocation, BlendAndSolveAllocateNothing) {
    FrameSequence sequence = walkingSequence();
    // Prepared before the counter is read, so only blending and solving fall inside the counted
    // stretch.
    sequence.prepareBlend(0);
    const std::uint64_t before = counting_allocator::allocations;
    // 101 steps, with factors from 0.00 to 1.00 and both ends included.
    for (int i = 0; i <= 100; ++i) {
        sequence.blend(0, i / 100.0f);
        sequence.solveBlendFrame();
    }
    EXPECT_EQ(counting_allocator::allocations - before, 0u);
    // A fresh frame has its positions at zero, so a value here shows that the solving really ran;
    // work that was skipped would allocate nothing either.
    EXPECT_NE(sequence.blendFrame.limbs[FEETL].position.x, 0.0f);
}

TEST(BlendAllocation, PlayingTicksAllocateNothing) {
    Scene scene = Scene::ofSequence(walkingSequence());
    // Refers to the frames inside the scene, so the loop blends and edits the same frames that the
    // state plays.
    FrameSequence& sequence = scene.posesToEdit(0);
    fillEasingTable();
    EditorState state;
    state.reset(&scene);
    const ScriptedClock clock;
    startFrame(state, 0);

    int transitions = 0;
    std::int32_t edited = -1;
    bool preparedAgain = false;  // on the first tick after the edit
    const std::uint64_t before = counting_allocator::allocations;
    // Both 700 (100 * 7) and 707 (101 * 7) are multiples of the step, so the edit and the check
    // after it each fall on a tick.
    for (std::uint32_t now = 0; now < 2000; now += 7) {
        scriptedNow = now;
        const PlaybackStep step = stepPlayback(state);
        // Read after the step and before the blend: the step itself has to prepare the edited
        // frame again while it is still the one playing.
        if (edited >= 0 && now == 707) preparedAgain = step.frame == edited && sequence.isPrepared(edited);
        sequence.blend(step.frame, step.factor);
        sequence.solveBlendFrame();
        // Finished only after the blend, so the tick that ends a transition still blends the frame
        // and factor its step returned.
        if (step.transitionOver) {
            finishTransition(state);
            ++transitions;
        }
        // The edit comes after this tick's blend and inside the counted stretch, so changing a
        // limb during playback must not allocate either.
        if (now == 700) {
            edited = state.currentFrame;
            sequence.adjustLimb(edited, ARMUPR, 0.1f, 0, 0, 0, 1);
        }
    }
    EXPECT_EQ(counting_allocator::allocations - before, 0u);
    // Every frame started at least once, and the edited one was prepared again.
    EXPECT_GE(transitions, 3);
    EXPECT_TRUE(preparedAgain);
}

// A count far beyond the data is refused before any frame storage is made:
// nothing but the reason's text is allocated.
TEST(LoadAllocation, ACountBeyondTheDataAllocatesNoFrames) {
    const TempDir dir("zorvalit-allocation");
    ASSERT_FALSE(dir.path.empty());
    const std::string name = dir.file("huge.sff");
    const struct {
        const char* what;
        std::size_t records;
    } cases[] = {{"count only", 0}, {"three records", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            const unsigned char count[4] = {0xFF, 0xFF, 0xFF, 0x7F};  // 2147483647
            out.write(reinterpret_cast<const char*>(count), sizeof count);
            // Each record is 233 zero bytes, which decode to finite values, so the missing records
            // are the only fault: the files are 4 and 703 bytes long.
            out << std::string(c.records * 233, '\0');
        }
        FrameSequence sequence;
        Outcome status;
        // Reset after the file is written and closed, so the stream's and strings' own allocations
        // do not count as the largest.
        counting_allocator::largestAllocation = 0;
        EXPECT_EQ(sequence.load(name.c_str(), &status), -1);
        EXPECT_EQ(status.code, kFileTruncated);
        EXPECT_EQ(sequence.count(), 0);
        EXPECT_EQ(sequence.allFrames().capacity(), 0u);
        // Also catches frame storage that was made and released again, which the capacity check
        // above cannot see.
        EXPECT_LT(counting_allocator::largestAllocation.load(), sizeof(Frame));
    }
}

// A tick of a scene: every figure blended, solved and placed, into frames
// and joints the caller holds.
TEST(BlendAllocation, ASceneTickAllocatesNothing) {
    Scene scene = Scene::ofSequence(walkingSequence());
    for (std::int32_t i = 0; i < scene.count(); ++i) scene.setPlacement(0, i, {0.5f * float(i), 0.1f, -1.0f, 0.3f});
    while (scene.figureCount() < 16) scene.addCopyOf(scene.figureCount() - 1);
    std::array<Frame, kMaxFigures> poses{};
    std::array<Placement, kMaxFigures> placements{};
    Vec3 joints[kLimbCount];
    scene.prepareBlend(1);
    const std::uint64_t before = counting_allocator::allocations;
    for (int step = 0; step <= 100; ++step) {
        scene.blend(1, step / 100.0f, poses.data(), placements.data());
        for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
            solvePose(poses[std::size_t(f)]);
            // The joints are overwritten for each figure, so the check after the loop sees the
            // last figure at factor 1.
            placeJoints(poses[std::size_t(f)], placements[std::size_t(f)], joints);
        }
    }
    EXPECT_EQ(counting_allocator::allocations - before, 0u);
    EXPECT_NE(joints[FEETL].x, 0.0f);
}

}  // namespace
