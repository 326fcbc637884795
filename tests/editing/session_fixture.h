// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "editing/editing_session.h"
#include "editing/editor_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// `count` frames whose limbs and transitions all differ, with the rig's
// hierarchy, so that a change of any frame, limb or order shows.
FrameSequence distinctFrames(int count);

// True when the stored values (angles, lengths, interval, frequency, easing)
// of every frame are bit for bit the same.
bool sameStoredValues(const FrameSequence& a, const FrameSequence& b);

// Every bit of the placements the same (a -0 is not a +0).
bool samePlacement(const Placement& a, const Placement& b);
// Figure fa of `a` and figure fb of `b`: poses and placements bit for bit,
// name and colour.
::testing::AssertionResult sameFigure(const Scene& a, int fa, const Scene& b, int fb);
// Every figure, in order, as sameFigure.
::testing::AssertionResult sameScene(const Scene& a, const Scene& b);

// The session edits `scene`, one figure of five frames (document(), frame 2 and LEGUPR current,
// Alter Children on), with no undo steps, unchanged and named "walk.sff"; a
// listener keeps every notification it is sent.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the listener was sent since the last call, one entry per call.
    std::vector<unsigned> takeNotes();
    // How many undo steps lie between the document and its state at start.
    int undoStepsBack();
    // A second figure with poses and placements of its own, selected, the
    // document started afresh as walk.zscene.
    void addSecondFigure();

    // The first figure's poses.
    const FrameSequence& document() const { return scene.poses(0); }

    Scene& scene = session.scene;
    EditorState& state = session.state;
};
