// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel_fixture.h"

#include "editing/playback_clock.h"
#include "panel/panel_refresh.h"
#include "panel/panel_widgets.h"

#include <cmath>
#include <limits>

namespace {

// Presses and releases the preview toggle, deletes frames under a running playback, and checks the
// progress bar and the exit button. Time comes from scriptedNow, which has to be set before a
// press or release, since the toggle's handler copies it into playbackClock. Playback then
// advances by hand: stepPlayback says which frame to draw and whether its transition is over, and
// finishTransition moves to the next frame. Checks compare state, playbackClock and the document
// with what the widgets show.
bool previewPressed(GtkWidget* toggle) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(toggle)); }

double progressShown() { return gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(panelWidgets.progressbar1)); }

bool finite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

}  // namespace

TEST_F(PanelTest, PreviewWithOneFramePopsBackOut) {
    buildPanel();
    showPanel();
    startEditing(1);
    // One frame has no other to move to, so the toggle is expected to release itself and playing
    // to stay 0.
    setActive("togglepreview", true);
    EXPECT_FALSE(previewPressed(widget("togglepreview")));
    EXPECT_EQ(state.playing, 0);
}

TEST_F(ShownPanelTest, PressingPreviewStartsTheCurrentTransitionAfresh) {
    setSpin("spinframenumber", 2);
    // A bar already at 0.7 makes the final 0.0 a proof that the press resets it.
    setProgress(0.7f);
    scriptedNow = 5000;
    setActive("togglepreview", true);
    EXPECT_EQ(state.playing, 1);
    EXPECT_EQ(state.currentFrame, 2);
    EXPECT_EQ(playbackClock.frameStartTick, 5000u);
    EXPECT_EQ(playbackClock.frameInterval, std::uint32_t(document().interval(2)));
    EXPECT_TRUE(document().isPrepared(2));
    EXPECT_EQ(progressShown(), 0.0);
}

TEST_F(ShownPanelTest, ReleasingPreviewShowsTheFrameWherePlaybackStood) {
    setActive("togglepreview", true);
    // Playback moves on without refreshing the panel.
    scriptedNow = 100000;
    // stepPlayback only reports that the transition is over; the two finishTransition calls are
    // what take playback from frame 0 to frame 2.
    PlaybackStep step = stepPlayback(state);
    ASSERT_TRUE(step.transitionOver);
    finishTransition(state);
    finishTransition(state);
    ASSERT_EQ(state.currentFrame, 2);
    // The spin still reads 0 while the state stands at 2, the gap that the release below has to
    // close.
    EXPECT_EQ(shown("spinframenumber"), 0);

    scriptedNow = 100050;
    setActive("togglepreview", false);
    EXPECT_EQ(state.playing, 0);
    EXPECT_EQ(state.currentFrame, 2);
    EXPECT_EQ(shown("spinframenumber"), 2);
    EXPECT_EQ(shown("spininterval"), document().interval(2));
    EXPECT_EQ(shown("spinfreq"), document().frequency(2));
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combotoin"))), document().easing(2));
    // The release restarts the clock too, at 100050 and not at the tick of the last step.
    EXPECT_EQ(playbackClock.frameStartTick, 100050u);
}

TEST_F(ShownPanelTest, ReleasingStopsEvenWithOnlyOneFrameLeft) {
    setActive("togglepreview", true);
    // Four deletes bring five frames down to one with the toggle still pressed. A press is refused
    // at one frame, but a release must still get through or playback could not be stopped.
    for (int i = 0; i < 4; ++i) click("buttondelete");
    ASSERT_EQ(document().count(), 1);
    EXPECT_EQ(state.playing, 1);
    setActive("togglepreview", false);
    EXPECT_EQ(state.playing, 0);
}

TEST_F(ShownPanelTest, AnAngleEditOfThePlayingFrameIsPlayedAtOnce) {
    setSpin("spinframenumber", 1);
    scriptedNow = 1000;
    setActive("togglepreview", true);
    setSpin("spinxy", 900);
    // The edit drops the prepared mark of frame 1, so the next stepPlayback has to prepare it
    // again before it is blended.
    ASSERT_FALSE(document().isPrepared(1));

    scriptedNow = 1010;
    const PlaybackStep step = stepPlayback(state);
    EXPECT_EQ(step.frame, 1);
    EXPECT_FALSE(step.transitionOver);
    EXPECT_TRUE(document().isPrepared(1));
    // Factor 0 is the very start of the transition, where the blend equals frame 1's own pose and
    // can be compared with the edited limb.
    document().blend(step.frame, 0.0f);
    const Quaternion& shownTorso = document().blendFrame.limbs[TORSO].orientation;
    const Quaternion& edited = limb(1, TORSO).orientation;
    EXPECT_FLOAT_EQ(shownTorso.w, edited.w);
    EXPECT_FLOAT_EQ(shownTorso.z, edited.z);
}

TEST_F(ShownPanelTest, DeletingThePlayingFrameNeverPlaysPastTheLast) {
    // Frame 4 is the last of five, so deleting it would leave currentFrame one past the end unless
    // it is pulled back to 3. Deleting frame 2 instead moves later frames into its place.
    for (int playingFrame : {4, 2}) {
        SCOPED_TRACE(playingFrame);
        startEditing(5);
        setSpin("spinframenumber", playingFrame);
        scriptedNow = 2000;
        setActive("togglepreview", true);
        click("buttondelete");
        ASSERT_EQ(document().count(), 4);
        ASSERT_LE(state.currentFrame, document().count() - 1);

        for (int tick = 0; tick < 12; ++tick) {
            scriptedNow += 250;
            const PlaybackStep step = stepPlayback(state);
            ASSERT_GE(step.frame, 0);
            ASSERT_LT(step.frame, document().count());
            ASSERT_TRUE(document().isPrepared(step.frame));
            document().blend(step.frame, step.factor);
            for (int k = TORSO; k < kLimbCount; ++k) {
                ASSERT_TRUE(finite(document().blendFrame.limbs[k].orientation)) << k;
                ASSERT_TRUE(std::isfinite(document().blendFrame.limbs[k].length)) << k;
            }
            if (step.transitionOver) finishTransition(state);
        }
        setActive("togglepreview", false);
    }
}

TEST_F(ShownPanelTest, ProgressIsShownWithinZeroAndOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float given;
        // NaN compares false with both limits, so a simple clamp can let it through; here it must
        // show as 0. The finite inputs are exact in binary, which allows EXPECT_EQ.
        double expected;
    } cases[] = {{0.25f, 0.25}, {1.0f, 1.0}, {1.875f, 1.0}, {-0.5f, 0.0}, {nan, 0.0}, {inf, 1.0}, {-inf, 0.0}};
    for (const auto& c : cases) {
        // Starting from 0.5 keeps a call that does nothing from passing on the result of the case
        // before, as NaN would after -0.5.
        setProgress(0.5f);
        setProgress(c.given);
        EXPECT_EQ(progressShown(), c.expected) << c.given;
    }
}

TEST_F(ShownPanelTest, ExitEndsTheMainLoop) {
    static bool timedOut = false;
    // The callbacks must be captureless to convert to C function pointers, so the flag is static,
    // and it is reset here in case the test runs more than once in a process.
    timedOut = false;
    // An idle callback runs only once gtk_main is turning, so the click finds a loop it can end.
    g_idle_add(
        [](gpointer button) -> gboolean {
            gtk_button_clicked(GTK_BUTTON(button));
            return FALSE;
        },
        widget("buttonexit"));
    const guint guard = g_timeout_add(
        5000,
        [](gpointer) -> gboolean {
            timedOut = true;
            gtk_main_quit();
            return FALSE;
        },
        nullptr);
    gtk_main();
    EXPECT_FALSE(timedOut);
    // After a timeout the callback has returned FALSE and its source is already gone; only an
    // unfired guard is left to remove.
    if (!timedOut) g_source_remove(guard);
}

TEST_F(PanelTest, WithoutAnEditorStateNothingIsTouched) {
    buildPanel();
    // Before the panel is shown and before start-up sets the state.
    refreshPanel();
    setProgress(0.5f);
    applySensitivity(2.0f);
    showPanel();
    for (const char* button : {"buttoncopy", "buttonpaste", "buttondelete", "buttonnew", "buttonload", "buttonsave"}) {
        click(button);
    }
    setSpin("spinxy", 300);
    setSpin("spinframenumber", 2);
    pickItem("combolimbs", 3);
    pickItem("combotoin", 1);
    setActive("checkalter", false);
    setActive("togglepreview", true);
    // With no state there is nothing to play, so the toggle pops back out as it does with one
    // frame.
    EXPECT_FALSE(previewPressed(widget("togglepreview")));
    // Without a state the refresh leaves the widgets as the user set them.
    refreshPanel();
    EXPECT_EQ(shown("spinxy"), 300);
    EXPECT_EQ(shown("spinframenumber"), 2);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widget("combolimbs"))), 3);
}
