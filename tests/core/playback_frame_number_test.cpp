// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tick.h"
#include "core/window_fixture.h"
#include "pose/standing_pose.h"

#include <cstring>
#include <vector>

namespace {

// Plays a three-frame scene by stepping a scripted clock through tick and checks that the frame
// number spin follows the played frame while nothing else moves. A counter on the spin's
// value_changed signal tells how often the shown number changed, the torso spin tells whether the
// limb controls were reloaded, and a copy of the frames taken before playback is compared with
// them afterwards. The clock has to be set before the toggle starts playback, because the expected
// transition times count from that moment.
constexpr float kPi = 3.14159265f;

// Compares the bytes, so 0.0f and -0.0f count as different and a NaN equals an identical NaN.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Limb positions are left out, so solving a frame during playback does not count as a change to
// it.
bool sameStoredValues(const FrameList& a, const FrameList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].interval != b[i].interval || a[i].frequency != b[i].frequency || a[i].easing != b[i].easing) return false;
        for (int k = 0; k < kLimbCount; ++k) {
            const Limb& p = a[i].limbs[k];
            const Limb& q = b[i].limbs[k];
            if (!sameBits(p.angleXY, q.angleXY) || !sameBits(p.angleYZ, q.angleYZ) ||
                !sameBits(p.angleZX, q.angleZX) || !sameBits(p.length, q.length)) {
                return false;
            }
        }
    }
    return true;
}

void countEmission(GtkSpinButton*, gpointer count) { ++*static_cast<int*>(count); }

class PlaybackFrameNumberTest : public WindowTest {
protected:
    static GtkSpinButton* spin(const char* name) { return GTK_SPIN_BUTTON(panelWidget(name)); }
    static double shown(const char* name) { return gtk_spin_button_get_value(spin(name)); }
};

// Three frames of 500, 300 and 700 ms whose torsos differ, played from frame
// 0 as the PREVIEW toggle starts it.
TEST_F(PlaybackFrameNumberTest, FrameNumberFollowsThePlayedFrameAndNothingElseChanges) {
    for (float degrees : {0.0f, 30.0f, 60.0f}) {
        Frame frame = standingFrame();
        frame.limbs[TORSO].angleXY = degrees * kPi / 180.0f;
        session.scene.append(frame);
    }
    session.scene.setInterval(0, 500);
    session.scene.setInterval(1, 300);
    session.scene.setInterval(2, 700);
    session.scene.rebuildHierarchy(kLimbParents);
    refreshPanel();
    const FrameList before = session.scene.poses(0).allFrames();
    const double torsoShown = shown("spinxy");
    int emissions = 0;
    // Connected after refreshPanel, so filling the controls is not counted.
    const gulong counter = g_signal_connect(spin("spinframenumber"), "value_changed", G_CALLBACK(countEmission), &emissions);

    scriptedNow = 1000;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panelWidget("togglepreview")), TRUE);
    ASSERT_EQ(session.state.playing, 1);

    struct Step {
        std::uint32_t now;
        std::int32_t played;
        int changes;              // of the shown frame number so far
        std::uint32_t started;    // the played frame's transition began then
    };
    // Frame 0 runs from 1000 to 1500, frame 1 to 1800 and frame 2 to 2500, where playback wraps to
    // frame 0. The ticks at 1250, 1650 and 2150 fall inside a frame and must change nothing.
    const Step steps[] = {
        {1250, 0, 0, 1000}, {1500, 1, 1, 1500}, {1650, 1, 1, 1500},
        {1800, 2, 2, 1800}, {2150, 2, 2, 1800}, {2500, 0, 3, 2500},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        scriptedNow = step.now;
        tick(nullptr);
        ASSERT_EQ(session.state.currentFrame, step.played);
        EXPECT_EQ(shown("spinframenumber"), step.played);
        EXPECT_EQ(emissions, step.changes);
        // Neither the spin's handler nor a refresh ran: the limb controls
        // still show frame 0, and playback keeps its clock.
        EXPECT_EQ(shown("spinxy"), torsoShown);
        EXPECT_EQ(session.state.playing, 1);
        EXPECT_EQ(playbackClock.frameStartTick, step.started);
    }
    EXPECT_TRUE(sameStoredValues(session.scene.poses(0).allFrames(), before));

    // The handler writes to a local variable, so it must be gone before that variable is.
    g_signal_handler_disconnect(spin("spinframenumber"), counter);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panelWidget("togglepreview")), FALSE);
    EXPECT_EQ(session.state.playing, 0);
}

}  // namespace
