// SPDX-License-Identifier: GPL-3.0-or-later
// Counts every allocation through the global operator new, to show that
// playing a scene of several figures allocates nothing from tick to tick.

#include "preview/scene_figures.h"

#include "anim/easing.h"
#include "editing/playback_clock.h"
#include "export/scene_fixtures.h"
#include "preview/preview_window.h"
#include "support/counting_allocator.h"
#include "support/scripted_clock.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

TEST(ScenePlaybackAllocation, PlayingTwoFiguresAllocatesNothing) {
    openPreview();
    ASSERT_NE(previewSurface, nullptr) << "no GL window";
    Scene scene = scene_fixtures::jumpingScene();
    scene.rebuildHierarchy(kLimbParents);
    fillEasingTable();
    EditorState state;
    state.reset(&scene);
    state.selectedFigure = 1;
    const ScriptedClock clock;
    startFrame(state, 0);
    SceneView view;
    view.selectedLimb = ARMUPR;
    PlayedScene played;

    // The first run through sizes what is kept and lets the GL driver
    // build what it needs for these pictures, which it may do with the same
    // allocator; the second is what every later tick costs.
    int transitions = 0;
    std::uint64_t allocated[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        scriptedNow = 0;
        startFrame(state, 0);
        const std::uint64_t before = counting_allocator::allocations;
        for (std::uint32_t now = 0; now < 2000; now += 7) {
            scriptedNow = now;
            const PlaybackStep step = stepPlayback(state);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawSceneBlended(view, scene, state.selectedFigure, step.frame, step.factor, played);
            if (step.transitionOver) {
                finishTransition(state);
                ++transitions;
            }
        }
        glFinish();
        allocated[run] = counting_allocator::allocations - before;
    }
    EXPECT_EQ(allocated[1], 0u);
    // Every frame was played, the second figure's jump among them.
    EXPECT_GE(transitions, 8);
    EXPECT_NE(played.placements[1].z, 0.0f);
    closePreview();
}

}  // namespace
