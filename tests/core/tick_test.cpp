// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tick.h"
#include "core/tick_source.h"
#include "core/window_fixture.h"
#include "pose/standing_pose.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

class TickTest : public WindowTest {
protected:
    // Frames whose torso points along +x turned by the given angles about z;
    // the rest of the figure stands.
    void makeFrames(const std::vector<float>& torsoDegrees, const std::vector<std::int32_t>& intervals) {
        for (size_t i = 0; i < torsoDegrees.size(); ++i) {
            Frame frame = standingFrame();
            frame.limbs[TORSO].angleXY = torsoDegrees[i] * kPi / 180.0f;
            frame.interval = intervals[i];
            session.scene.append(frame);
        }
        session.scene.rebuildHierarchy(kLimbParents);
    }

    // The direction, in degrees, of the torso in the pose playback drew last.
    static float drawnTorsoDegrees() {
        const Vec3& torso = playedPose().limbs[TORSO].position;
        float degrees = std::atan2(torso.y, torso.x) * 180.0f / kPi;
        return degrees < -1.0f ? degrees + 360.0f : degrees;
    }

    // The preview's front buffer, as the last swap showed it.
    static std::vector<unsigned char> shownPicture() {
        glFinish();
        std::vector<unsigned char> pixels(800 * 600 * 3);
        glReadBuffer(GL_FRONT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // A tick well after the one before, so that the pace never holds it.
    static void tickLater() {
        scriptedNow += 100;
        EXPECT_TRUE(tick(nullptr));
    }

    static double shownProgress() {
        return gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(panelWidget("progressbar1")));
    }

    // Runs the main loop until something quits it or `limitMs` pass. True
    // when it was quit.
    static bool runMainLoop(int limitMs) {
        bool timedOut = false;
        const guint guard = g_timeout_add(
            limitMs,
            [](gpointer data) -> gboolean {
                *static_cast<bool*>(data) = true;
                gtk_main_quit();
                return FALSE;
            },
            &timedOut);
        gtk_main();
        if (!timedOut) g_source_remove(guard);
        return !timedOut;
    }

    // Runs the main loop with the tick installed until it quits or `maxTicks`
    // ticks have run (counted, not timed: a loaded machine may take longer
    // than any time limit over the first picture). True when the tick ended
    // the loop; a guard of 10 s stops a loop that hangs.
    static bool tickUntilQuit(int maxTicks, int& ticks) {
        struct Run {
            int ticks = 0;
            int maxTicks = 0;
            bool timedOut = false;
            bool guardFired = false;
        } run;
        run.maxTicks = maxTicks;
        const guint idle = g_idle_add(
            [](gpointer data) -> gboolean {
                Run& r = *static_cast<Run*>(data);
                ++r.ticks;
                tick(nullptr);
                if (r.ticks >= r.maxTicks && !r.timedOut) {
                    r.timedOut = true;
                    gtk_main_quit();
                }
                return TRUE;
            },
            &run);
        const guint guard = g_timeout_add(
            10000,
            [](gpointer data) -> gboolean {
                Run& r = *static_cast<Run*>(data);
                r.timedOut = r.guardFired = true;
                gtk_main_quit();
                return FALSE;
            },
            &run);
        gtk_main();
        g_source_remove(idle);
        if (!run.guardFired) g_source_remove(guard);
        ticks = run.ticks;
        return !run.timedOut;
    }

    // Installs the tick as start-up does, counting its runs in `tickRuns`.
    static guint installCountedTick() {
        tickRuns = 0;
        return installTick([](gpointer) -> gboolean {
            ++tickRuns;
            return tick(nullptr);
        });
    }

    // Turns the main loop without waiting until nothing more is due (the
    // panel's own work included).
    static void turnMainLoop() {
        for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) {
        }
    }

    // The preview's X window.
    static Window previewWindow() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return SDL_GetWMInfo(&info) == 1 ? info.info.x11.window : 0;
    }

    // An exposure of the preview's window, sent from a connection of its own
    // and seen by the server before this returns.
    static void sendExposure(Display* sender) {
        XEvent event = {};
        event.xexpose.type = Expose;
        event.xexpose.window = previewWindow();
        event.xexpose.width = 800;
        event.xexpose.height = 600;
        ASSERT_NE(XSendEvent(sender, previewWindow(), False, ExposureMask, &event), 0);
        XSync(sender, False);
    }

    static inline int tickRuns = 0;
};

// Playback from frame 0 (as the PREVIEW toggle starts it) over three frames
// of 500, 300 and 700 ms. The torso turns 0 -> 90 -> 180 degrees; blend
// factors of 0.5 show the half-way direction whatever the interpolation's
// pace, and a finished transition shows its end pose before the next starts.
TEST_F(TickTest, PlayingTicksDrawTheTransitionAndMoveOn) {
    makeFrames({0.0f, 90.0f, 180.0f}, {500, 300, 700});
    scriptedNow = 1000;
    startFrame(session.state, 0);
    session.state.playing = 1;

    struct Step {
        std::uint32_t now;
        float drawnDegrees;
        std::int32_t frameAfter;
        double progressShown;   // since frame 0 started, over 800 ms, clamped
    };
    const Step steps[] = {
        {1250, 45.0f, 0, 0.3125},
        {1500, 90.0f, 1, 0.625},    // frame 0 over: its end pose, then frame 1
        {1650, 135.0f, 1, 0.8125},
        {1800, 180.0f, 2, 1.0},     // frame 1 over: frame 2's pose, not beyond
        {2150, 180.0f, 2, 1.0},     // the last frame holds its own pose; 1.4375 shows as 1
        {2500, 180.0f, 0, 1.0},     // back to frame 0, no transition from the last
        {2750, 45.0f, 0, 0.3125},   // progress starts again at frame 0
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        scriptedNow = step.now;
        EXPECT_TRUE(tick(nullptr));
        EXPECT_NEAR(drawnTorsoDegrees(), step.drawnDegrees, 0.01);
        EXPECT_EQ(session.state.currentFrame, step.frameAfter);
        EXPECT_NEAR(shownProgress(), step.progressShown, 1e-6);
    }
}

// An edit of the frame being played while its transition runs: the next
// picture prepares the transition again and draws the edited pose.
TEST_F(TickTest, PlayingTickShowsAnEditOfThePlayingFrame) {
    makeFrames({0.0f, 90.0f}, {1000, 1000});
    startFrame(session.state, 0);
    session.state.playing = 1;
    tick(nullptr);
    EXPECT_NEAR(drawnTorsoDegrees(), 0.0f, 0.01);

    session.scene.adjustLimb(0, 0, TORSO, 60.0f * kPi / 180.0f, 0.0f, 0.0f, 0.0f, 1);
    scriptedNow = 500;
    tick(nullptr);
    EXPECT_NEAR(drawnTorsoDegrees(), 75.0f, 0.01);
}

// While editing the tick solves and draws the current frame and the one
// before it (the onion skin), and leaves the playback clock alone.
TEST_F(TickTest, EditingTickDrawsTheCurrentFrameAndTheOneBefore) {
    // The torsos point along +x, +y and -x from the root, in the middle of
    // the picture; 4 units away a unit is 75 pixels.
    makeFrames({0.0f, 90.0f, 180.0f}, {500, 500, 500});
    session.state.currentFrame = 2;
    session.state.showEnvironment = 0;
    session.state.selectedLimb = FEETL;   // the torsos black
    scriptedNow = 4000;
    tick(nullptr);
    const std::vector<unsigned char> picture = shownPicture();
    const auto grey = [&picture](int x, int y) {
        const unsigned char* p = &picture[(std::size_t(y) * 800 + std::size_t(x)) * 3];
        return (p[0] + p[1] + p[2]) / 3;
    };
    // Halfway along each torso.
    EXPECT_LT(grey(362, 300), 80);          // frame 2, opaque
    EXPECT_NEAR(grey(400, 337), 128, 40);   // frame 1, faded by half
    EXPECT_EQ(grey(437, 300), 255);         // frame 0, not drawn
    EXPECT_EQ(session.state.currentFrame, 2);
    EXPECT_EQ(playbackClock.frameStartTick, 0u);
}

// With View > Onion Frames at 2 the frame before the earlier one shows too,
// at half its strength.
TEST_F(TickTest, EditingTickDrawsAsManyOnionFramesAsChosen) {
    makeFrames({0.0f, 90.0f, 180.0f}, {500, 500, 500});
    session.state.currentFrame = 2;
    session.state.showEnvironment = 0;
    session.state.selectedLimb = FEETL;
    session.state.onionFrames = 2;
    scriptedNow = 4000;
    tick(nullptr);
    const std::vector<unsigned char> picture = shownPicture();
    const auto grey = [&picture](int x, int y) {
        const unsigned char* p = &picture[(std::size_t(y) * 800 + std::size_t(x)) * 3];
        return (p[0] + p[1] + p[2]) / 3;
    };
    EXPECT_LT(grey(362, 300), 80);          // frame 2, opaque
    EXPECT_NEAR(grey(400, 337), 128, 20);   // frame 1, at half strength
    EXPECT_NEAR(grey(437, 300), 191, 20);   // frame 0, at a quarter
}

// What the tick swapped in: a white picture with the black figure in the
// middle and nothing at the corners.
TEST_F(TickTest, TickShowsTheFigureOnWhite) {
    makeFrames({90.0f}, {500});
    session.state.showEnvironment = 0;
    tick(nullptr);
    glFinish();
    std::vector<unsigned char> pixels(800 * 600 * 3);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const auto at = [&](int x, int y) { return &pixels[(y * 800 + x) * 3]; };
    for (const auto& corner : {std::pair{2, 2}, std::pair{797, 597}}) {
        const unsigned char* p = at(corner.first, corner.second);
        EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255);
    }
    int dark = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 350; x < 450; ++x) {
            const unsigned char* p = at(x, y);
            if (p[0] < 60 && p[1] < 60 && p[2] < 60) ++dark;
        }
    }
    EXPECT_GT(dark, 500);   // the torso, the legs and the head
}

TEST_F(TickTest, CameraTurnsOnlyWhileThePreviewHasTheFocus) {
    makeFrames({90.0f}, {500});
    held[VK_LEFT] = 1;
    held[VK_UP] = 1;

    focused = false;
    tick(nullptr);
    EXPECT_EQ(session.state.yaw, 0.0f);
    EXPECT_EQ(session.state.pitch, 0.0f);
    EXPECT_EQ(keyState[VK_LEFT], 0);   // not even polled

    // 50 ms held: sensitivity 1 turns 2.4 degrees a second.
    focused = true;
    scriptedNow += 50;
    tick(nullptr);
    EXPECT_NEAR(session.state.yaw, 0.12f, 1e-6);
    EXPECT_NEAR(session.state.pitch, 0.12f, 1e-6);
}

TEST_F(TickTest, EscapeEndsTheMainLoopOnlyWithTheFocus) {
    makeFrames({90.0f}, {500});
    held[VK_ESCAPE] = 1;
    int ticks = 0;

    focused = false;
    EXPECT_FALSE(tickUntilQuit(10, ticks));
    EXPECT_EQ(ticks, 10);

    focused = true;
    EXPECT_TRUE(tickUntilQuit(100, ticks));
    EXPECT_EQ(ticks, 1);
}

// Escape pressed in the preview while a file loads is read by the load
// (takePreviewEscape), once; held on after the load was cancelled it does
// not go on to quit. Released and pressed again, it quits.
TEST_F(TickTest, EscapeThatCancelledALoadDoesNotQuitWhileHeld) {
    makeFrames({90.0f}, {500});
    SDL_Event press = {};
    press.type = SDL_KEYDOWN;
    press.key.state = SDL_PRESSED;
    press.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&press), 0);
    EXPECT_TRUE(takePreviewEscape());
    EXPECT_FALSE(takePreviewEscape());

    held[VK_ESCAPE] = 1;
    int ticks = 0;
    EXPECT_FALSE(tickUntilQuit(10, ticks));
    EXPECT_EQ(ticks, 10);

    held[VK_ESCAPE] = 0;
    tickLater();
    held[VK_ESCAPE] = 1;
    EXPECT_TRUE(tickUntilQuit(100, ticks));
    EXPECT_EQ(ticks, 1);
}

// Nothing changed: the tick neither draws nor swaps. A tick that did would
// clear with the red set here and show it.
TEST_F(TickTest, IdleTickDrawsNothing) {
    makeFrames({90.0f, 90.0f}, {500, 500});
    session.state.currentFrame = 1;
    tickLater();
    ASSERT_EQ(swaps, 1);
    const std::vector<unsigned char> shown = shownPicture();
    glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) tickLater();
    const std::vector<unsigned char> after = shownPicture();
    glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(after == shown);
}

// An edit through the model and one through the panel are each drawn on the
// next tick, and the picture shows them.
TEST_F(TickTest, EditsAreDrawnOnTheNextTick) {
    makeFrames({90.0f}, {500});
    GtkToggleButton* environment = GTK_TOGGLE_BUTTON(panelWidget("checkenviroment"));
    gtk_toggle_button_set_active(environment, FALSE);
    tickLater();
    const std::vector<unsigned char> before = shownPicture();
    const int swapsBefore = swaps;

    session.scene.adjustLimb(0, 0, TORSO, kPi / 2.0f, 0.0f, 0.0f, 0.0f, 1);
    tickLater();
    EXPECT_EQ(swaps, swapsBefore + 1);
    const std::vector<unsigned char> turned = shownPicture();
    EXPECT_FALSE(turned == before);

    gtk_toggle_button_set_active(environment, TRUE);
    ASSERT_EQ(session.state.showEnvironment, 1);
    tickLater();
    EXPECT_EQ(swaps, swapsBefore + 2);
    EXPECT_FALSE(shownPicture() == turned);   // the grey walls
    tickLater();
    EXPECT_EQ(swaps, swapsBefore + 2);
}

// In a scene an edit of a figure other than the selected one, and the
// choice of another figure, are drawn on the next tick as well.
TEST_F(TickTest, EditsOfEveryFigureOfASceneAreDrawn) {
    makeFrames({90.0f}, {500});
    ASSERT_EQ(session.scene.addCopyOf(0), 1);
    session.state.selectedFigure = 0;
    tickLater();
    const int swapsBefore = swaps;
    tickLater();
    ASSERT_EQ(swaps, swapsBefore);

    session.scene.adjustLimb(1, 0, TORSO, kPi / 2.0f, 0.0f, 0.0f, 0.0f, 1);
    tickLater();
    EXPECT_EQ(swaps, swapsBefore + 1);

    session.state.selectedFigure = 1;
    tickLater();
    EXPECT_EQ(swaps, swapsBefore + 2);
    tickLater();
    EXPECT_EQ(swaps, swapsBefore + 2);
}

// An exposure the tick reads from the preview's events is drawn on the tick
// after it.
TEST_F(TickTest, ExposedPreviewIsDrawnAgain) {
    makeFrames({90.0f}, {500});
    tickLater();
    tickLater();
    ASSERT_EQ(swaps, 1);
    SDL_Event expose = {};
    expose.type = SDL_VIDEOEXPOSE;
    ASSERT_EQ(SDL_PushEvent(&expose), 0);
    tickLater();   // reads the event
    tickLater();
    EXPECT_EQ(swaps, 2);
    tickLater();
    EXPECT_EQ(swaps, 2);
}

// The source start-up installs: idle, the tick runs without drawing again
// (twice a second) until Escape ends the loop; a callback that returns FALSE
// is removed.
TEST_F(TickTest, InstalledTickRunsUntilEscape) {
    makeFrames({90.0f}, {500});
    millisecondCounter = monotonicMilliseconds;
    static int calls = 0;
    calls = 0;
    const guint source = installTick([](gpointer) -> gboolean {
        ++calls;
        return tick(nullptr);
    });
    EXPECT_FALSE(runMainLoop(1200));
    EXPECT_GT(calls, 1);
    EXPECT_EQ(swaps, 1);   // the first picture only

    held[VK_ESCAPE] = 1;
    EXPECT_TRUE(runMainLoop(5000));
    g_source_remove(source);

    calls = 0;
    const guint once = installTick([](gpointer) -> gboolean {
        ++calls;
        return FALSE;
    });
    for (int i = 0; i < 10; ++i) g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g_main_context_find_source_by_id(nullptr, once), nullptr);
}

// On the scripted clock, which stands still while the main loop turns: the
// idle tick sleeps half a second; a held key keeps it polling every 16 ms, a
// change from the panel or a waiting event has it run at once.
TEST_F(TickTest, IdleTickSleepsUntilSomethingIsToBeDone) {
    makeFrames({90.0f}, {500});
    scriptedNow = 1000;
    const guint source = installCountedTick();
    turnMainLoop();
    EXPECT_EQ(tickRuns, 1);   // at once, drawing the first picture
    EXPECT_EQ(swaps, 1);

    scriptedNow += 499;
    turnMainLoop();
    EXPECT_EQ(tickRuns, 1);
    scriptedNow += 1;
    turnMainLoop();
    EXPECT_EQ(tickRuns, 2);

    // Held: polled at the keys' pace; the turn a poll makes is drawn at once.
    held[VK_LEFT] = 1;
    scriptedNow += 15;
    turnMainLoop();
    EXPECT_EQ(tickRuns, 2);
    scriptedNow += 1;
    turnMainLoop();
    EXPECT_EQ(tickRuns, 4);
    EXPECT_GT(session.state.yaw, 0.0f);
    EXPECT_EQ(swaps, 2);
    // Released (in the program the release is an event, which wakes it):
    // asleep again.
    held[VK_LEFT] = 0;
    scriptedNow += 17;
    turnMainLoop();
    EXPECT_EQ(tickRuns, 4);
    scriptedNow += 400;
    turnMainLoop();
    EXPECT_EQ(tickRuns, 4);
    EXPECT_EQ(swaps, 2);

    // A change made in the panel.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(panelWidget("checkenviroment")), session.state.showEnvironment == 0);
    turnMainLoop();
    EXPECT_EQ(tickRuns, 5);
    EXPECT_EQ(swaps, 3);

    // An event already in SDL's queue, which no wait on the connection sees.
    SDL_Event event = {};
    event.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
    turnMainLoop();
    EXPECT_EQ(tickRuns, 6);
    turnMainLoop();
    EXPECT_EQ(tickRuns, 6);
    g_source_remove(source);
}

// An event for the preview wakes the sleeping tick: the main loop waits on
// the preview's connection, and what was already read from it into Xlib's
// queue makes the tick due without a wait.
TEST_F(TickTest, AnEventForThePreviewWakesTheSleepingTick) {
    makeFrames({90.0f}, {500});
    Display* sender = XOpenDisplay(nullptr);
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(previewWindow(), Window(0));
    scriptedNow = 1000;
    const guint source = installCountedTick();
    turnMainLoop();
    ASSERT_EQ(tickRuns, 1);

    // One turn of the main loop by hand, so that its wait can be seen. The
    // clock stands still: only the event can make the tick due.
    GMainContext* context = g_main_context_default();
    ASSERT_TRUE(g_main_context_acquire(context));
    gint priority = 0;
    EXPECT_FALSE(g_main_context_prepare(context, &priority));   // nothing due: the tick sleeps
    GPollFD fds[64];
    gint timeout = 0;
    const gint count = g_main_context_query(context, priority, &timeout, fds, 64);
    ASSERT_LE(count, 64);
    EXPECT_GT(timeout, 0);
    GPollFD* connection = nullptr;
    for (gint i = 0; i < count; ++i) {
        if (fds[i].fd == previewConnection() && (fds[i].events & G_IO_IN) != 0) connection = &fds[i];
    }
    ASSERT_NE(connection, nullptr);
    sendExposure(sender);
    // Up to 10 s, whatever the tick's own timeout.
    EXPECT_GT(g_poll(fds, count, 10000), 0);
    EXPECT_NE(connection->revents & G_IO_IN, 0);
    g_main_context_check(context, priority, fds, count);
    g_main_context_dispatch(context);
    g_main_context_release(context);
    EXPECT_EQ(tickRuns, 2);
    turnMainLoop();
    EXPECT_EQ(swaps, 2);   // the exposed window drawn again

    const int runs = tickRuns;
    sendExposure(sender);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWMInfo(&info), 1);
    // Read into Xlib's queue: the connection has nothing more to say.
    XSync(info.info.x11.display, False);
    turnMainLoop();
    EXPECT_GT(tickRuns, runs);
    EXPECT_EQ(swaps, 3);
    g_source_remove(source);
    XCloseDisplay(sender);
}

}  // namespace
