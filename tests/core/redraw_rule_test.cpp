// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/redraw_rule.h"

#include "support/frame_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Three standing frames, frame 2 current (frame 1 is its onion skin), after
// one picture of them at `shownAt`.
struct RedrawScene {
    Scene figures = Scene::ofSequence(standingSequence({500, 600, 700}));
    FrameSequence& document = figures.posesToEdit(0);
    EditorState view;
    RedrawState state;

    explicit RedrawScene(std::uint32_t shownAt = 1000) {
        document.rebuildHierarchy(kLimbParents);
        view.reset(&figures);
        view.currentFrame = 2;
        const RedrawDecision first = decideRedraw(state, input(shownAt));
        EXPECT_TRUE(first.draw);
        state = first.next;
    }

    RedrawInput input(std::uint32_t now, bool transitionOver = false) const {
        RedrawInput in;
        in.picture = pictureInputs(view, document);
        in.now = now;
        in.transitionOver = transitionOver;
        return in;
    }

    // Decides a tick at `now` and keeps the state it leaves.
    bool tickAt(std::uint32_t now, bool transitionOver = false) {
        const RedrawDecision decision = decideRedraw(state, input(now, transitionOver));
        state = decision.next;
        return decision.draw;
    }
};

struct Change {
    const char* what;
    std::function<void(RedrawScene&)> apply;
    bool drawn;
};

// Well after the first picture's pace step, so only the change decides.
TEST(RedrawRule, PictureExactlyWhenWhatItShowsChanged) {
    const float kDegree = 3.14159265f / 180.0f;
    const std::vector<Change> changes = {
        {"nothing", [](RedrawScene&) {}, false},
        {"current frame index", [](RedrawScene& s) { s.view.currentFrame = 1; }, true},
        {"frame count", [](RedrawScene& s) { s.document.appendCopyOfLast(); }, true},
        {"selected limb", [](RedrawScene& s) { s.view.selectedLimb = NECK; }, true},
        {"playing", [](RedrawScene& s) { s.view.playing = 1; }, true},
        {"environment", [](RedrawScene& s) { s.view.showEnvironment = 0; }, true},
        {"onion opacity", [](RedrawScene& s) { s.view.onionOpacity = 0.8f; }, true},
        {"yaw", [](RedrawScene& s) { s.view.yaw = 0.04f; }, true},
        {"pitch", [](RedrawScene& s) { s.view.pitch = 359.96f; }, true},
        {"motion path", [](RedrawScene& s) { s.view.showMotionPath = 1; }, true},
        {"next frame", [](RedrawScene& s) { s.view.showNextFrame = 1; }, true},
        {"see-through head", [](RedrawScene& s) { s.view.seeThroughHead = 1; }, true},
        {"onion frames", [](RedrawScene& s) { s.view.onionFrames = 2; }, true},
        {"onion frames below 1", [](RedrawScene& s) { s.view.onionFrames = 0; }, false},
        {"current frame's XY angle",
         [&](RedrawScene& s) { s.document.adjustLimb(2, FEETL, kDegree, 0, 0, 0, 0); }, true},
        {"current frame's YZ angle",
         [&](RedrawScene& s) { s.document.adjustLimb(2, ARMUPR, 0, kDegree, 0, 0, 0); }, true},
        {"current frame's ZX angle",
         [&](RedrawScene& s) { s.document.adjustLimb(2, TORSO, 0, 0, kDegree, 0, 1); }, true},
        {"current frame's length", [](RedrawScene& s) { s.document.adjustLimb(2, NECK, 0, 0, 0, 0.001f, 0); }, true},
        {"current frame's orientation", [](RedrawScene& s) { s.document.limbsAt(2)[WAIST].orientation.x += 0.5f; }, true},
        {"current frame's parent", [](RedrawScene& s) { s.document.limbsAt(2)[FEETR].parent = WAIST; }, true},
        {"onion skin frame's angle",
         [&](RedrawScene& s) { s.document.adjustLimb(1, LEGUPL, kDegree, 0, 0, 0, 0); }, true},
        {"onion skin frame replaced",
         [](RedrawScene& s) {
             Frame other = s.document.frameAt(1);
             other.limbs[ARMDOWNL].length *= 2.0f;
             s.document.assignAt(1, other);
         },
         true},
        // What the editing picture does not show.
        {"frame before the onion skin", [&](RedrawScene& s) { s.document.adjustLimb(0, TORSO, kDegree, 0, 0, 0, 1); },
         false},
        {"interval", [](RedrawScene& s) { s.document.setInterval(2, 900); }, false},
        {"frequency", [](RedrawScene& s) { s.document.setFrequency(2, 3); }, false},
        {"easing", [](RedrawScene& s) { s.document.setEasing(2, SINUS); }, false},
        {"sensitivity", [](RedrawScene& s) { s.view.sensitivity = 4.0f; }, false},
        {"alter children", [](RedrawScene& s) { s.view.alterChildren = 0; }, false},
        {"clipboard", [](RedrawScene& s) { s.view.clipboard = s.document.frameAt(2); }, false},
        {"joint positions solved", [](RedrawScene& s) { s.document.solveFrame(2); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        RedrawScene scene;
        change.apply(scene);
        EXPECT_EQ(scene.tickAt(1100), change.drawn);
        // Drawn once, the change is what the picture shows: no second
        // picture, unless playback runs.
        EXPECT_EQ(scene.tickAt(1200), scene.view.playing != 0);
    }
}

// Frame 2 is the last, so the frame shown next is frame 0; the current
// frame's frequency and easing place the motion path's marks.
TEST(RedrawRule, FollowingFrameAndTransitionCountOnlyWhileShown) {
    struct Shown {
        const char* what;
        std::int32_t motionPath;
        std::int32_t nextFrame;
    };
    for (const Shown& shown : {Shown{"neither", 0, 0}, Shown{"motion path", 1, 0}, Shown{"next frame", 0, 1}}) {
        SCOPED_TRACE(shown.what);
        const auto sceneShowing = [&shown] {
            auto scene = std::make_unique<RedrawScene>();
            scene->view.showMotionPath = shown.motionPath;
            scene->view.showNextFrame = shown.nextFrame;
            scene->tickAt(1050);
            return scene;
        };
        const bool either = shown.motionPath != 0 || shown.nextFrame != 0;
        auto scene = sceneShowing();
        scene->document.adjustLimb(0, ARMUPL, 0.1f, 0, 0, 0, 0);
        EXPECT_EQ(scene->tickAt(1100), either);
        scene = sceneShowing();
        scene->document.setFrequency(2, 3);
        EXPECT_EQ(scene->tickAt(1100), shown.motionPath != 0);
        scene = sceneShowing();
        scene->document.setEasing(2, SINUS);
        EXPECT_EQ(scene->tickAt(1100), shown.motionPath != 0);
    }
}

// A lone figure moved or turned is drawn again, as is the root handle
// under the pointer: the scene's inputs hold the selected figure's placement
// in each frame the picture shows.
TEST(RedrawRule, APlacementOrTheRootHandleShownChangedIsDrawn) {
    const struct {
        const char* what;
        std::int32_t nextFrame;
        std::function<void(Scene&, EditorState&)> apply;
        bool drawn;
    } changes[] = {
        {"nothing", 0, [](Scene&, EditorState&) {}, false},
        {"current frame's x", 0, [](Scene& s, EditorState&) { s.setPlacement(0, 2, {0.001f, 0, 0, 0}); }, true},
        {"current frame's y", 0, [](Scene& s, EditorState&) { s.setPlacement(0, 2, {0, 0.4f, 0, 0}); }, true},
        {"current frame's z", 0, [](Scene& s, EditorState&) { s.setPlacement(0, 2, {0, 0, -2.0f, 0}); }, true},
        {"current frame's facing", 0, [](Scene& s, EditorState&) { s.setPlacement(0, 2, {0, 0, 0, 3.14f}); }, true},
        {"current frame's y to -0", 0, [](Scene& s, EditorState&) { s.setPlacement(0, 2, {0, -0.0f, 0, 0}); }, true},
        {"onion skin frame's x", 0, [](Scene& s, EditorState&) { s.setPlacement(0, 1, {1.0f, 0, 0, 0}); }, true},
        {"frame before the onion skin", 0, [](Scene& s, EditorState&) { s.setPlacement(0, 0, {1.0f, 0, 0, 0}); },
         false},
        // Frame 2 is the last: the next frame shown is frame 0.
        {"next frame's x, shown", 1, [](Scene& s, EditorState&) { s.setPlacement(0, 0, {1.0f, 0, 0, 0}); }, true},
        {"root handle under the pointer", 0, [](Scene&, EditorState& v) { v.hoveredRoot = 1; }, true},
        {"frame two back, with three onion frames", 0,
         [](Scene& s, EditorState& v) {
             v.onionFrames = 3;
             s.setPlacement(0, 0, {1.0f, 0, 0, 0});
         },
         true},
        {"the lone figure's colour", 0, [](Scene& s, EditorState&) { s.recolour(0, Colour{0, 90, 200}); }, true},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        Scene scene = Scene::ofSequence(standingSequence({500, 600, 700}));
        scene.posesToEdit(0).rebuildHierarchy(kLimbParents);
        EditorState view;
        view.reset(&scene);
        view.currentFrame = 2;
        view.showNextFrame = change.nextFrame;
        const PictureInputs before = pictureInputs(view, scene);
        change.apply(scene, view);
        EXPECT_EQ(!samePicture(pictureInputs(view, scene), before), change.drawn);
    }
}

// Six frames: the onion frames before the current one stop at frame 0, those
// after it (with the next frame shown) wrap round.
TEST(RedrawRule, FartherOnionFramesCountWhileDrawn) {
    const struct {
        std::int32_t current, onionFrames, nextFrame, changed;
        bool drawn;
    } cases[] = {
        {2, 1, 0, 0, false}, {2, 2, 0, 0, true},  {2, 5, 0, 0, true},  {3, 2, 0, 0, false},
        {2, 3, 0, 4, false}, {2, 3, 1, 4, true},  {2, 3, 1, 5, true},  {2, 2, 1, 5, false},
        {5, 3, 1, 1, true},  {5, 2, 1, 2, false}, {5, 5, 1, 4, true},  {5, 9, 1, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.current << ", " << c.onionFrames << " onion frames, next "
                                        << c.nextFrame << ", frame " << c.changed << " changed");
        RedrawScene scene;
        for (int i = 0; i < 3; ++i) scene.document.appendCopyOfLast();
        scene.view.currentFrame = c.current;
        scene.view.onionFrames = c.onionFrames;
        scene.view.showNextFrame = c.nextFrame;
        scene.tickAt(1050);
        scene.document.adjustLimb(c.changed, ARMUPL, 0.1f, 0, 0, 0, 0);
        EXPECT_EQ(scene.tickAt(1100), c.drawn);
    }
}

// In a scene of two figures the selected one's onion frames are drawn where
// their placements put them.
TEST(RedrawRule, FartherOnionFramesPlacementsCountInAScene) {
    const struct {
        std::int32_t onionFrames, nextFrame, changed;
        bool drawn;
    } cases[] = {{1, 0, 0, false}, {3, 0, 0, true}, {3, 1, 4, true}, {3, 0, 4, false}, {1, 1, 4, false}, {2, 1, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onionFrames << " onion frames, next " << c.nextFrame << ", frame "
                                        << c.changed << " moved");
        Scene figures = Scene::ofSequence(standingSequence({500, 600, 700, 800, 900}));
        figures.posesToEdit(0).rebuildHierarchy(kLimbParents);
        ASSERT_GE(figures.addCopyOf(0), 0);
        EditorState view;
        view.reset(&figures);
        view.currentFrame = 2;
        view.onionFrames = c.onionFrames;
        view.showNextFrame = c.nextFrame;
        const PictureInputs before = pictureInputs(view, figures);
        Placement moved = figures.placementAt(0, c.changed);
        moved.x += 0.5f;
        figures.setPlacement(0, c.changed, moved);
        EXPECT_EQ(!samePicture(before, pictureInputs(view, figures)), c.drawn);
    }
}

TEST(RedrawRule, ExposureAsksForOnePicture) {
    RedrawScene scene;
    EXPECT_FALSE(scene.tickAt(1100));
    scene.state.exposed = true;
    EXPECT_TRUE(scene.tickAt(1200));
    EXPECT_FALSE(scene.state.exposed);
    EXPECT_FALSE(scene.tickAt(1300));
}

// A file may hold NaN angles; a NaN equals itself here, so it is drawn once.
TEST(RedrawRule, NanInputsAreDrawnOnce) {
    RedrawScene scene;
    scene.document.limbsAt(2)[TORSO].angleXY = std::numeric_limits<float>::quiet_NaN();
    scene.view.onionOpacity = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(scene.tickAt(1100));
    EXPECT_FALSE(scene.tickAt(1200));
}

// Follow Figure and Floor are inputs of the scene's picture, and so is what
// they make of it: the followed root, and the grid's reach.
TEST(RedrawRule, FollowFigureAndFloorCountWhereTheyChangeThePicture) {
    const struct {
        const char* what;
        std::int32_t follow, floor;
        void (*change)(RedrawScene&);
        bool drawn;
    } cases[] = {
        {"Follow Figure on", 0, 0, [](RedrawScene& s) { s.view.followFigure = 1; }, true},
        {"Floor on", 0, 0, [](RedrawScene& s) { s.view.showFloor = 1; }, true},
        {"Follow Figure off", 1, 0, [](RedrawScene& s) { s.view.followFigure = 0; }, true},
        {"the followed root moves",
         1, 0, [](RedrawScene& s) { s.figures.setPlacement(0, 2, {0.0f, 0.25f, 0.0f, 0.0f}); }, true},
        {"a root of a frame not shown moves while followed",
         1, 0, [](RedrawScene& s) { s.figures.setPlacement(0, 0, {0.0f, 0.25f, 0.0f, 0.0f}); }, false},
        {"the root goes beyond the grid",
         0, 1, [](RedrawScene& s) { s.figures.setPlacement(0, 2, {6.0f, 0.0f, 0.0f, 0.0f}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RedrawScene scene;
        scene.view.followFigure = c.follow;
        scene.view.showFloor = c.floor;
        const PictureInputs before = pictureInputs(scene.view, scene.figures);
        c.change(scene);
        EXPECT_EQ(!samePicture(before, pictureInputs(scene.view, scene.figures)), c.drawn);
    }
}

// Out-of-range frame indices read no frame.
TEST(RedrawRule, InputsOfACurrentFrameOutsideTheDocumentAreEmpty) {
    RedrawScene scene;
    for (std::int32_t index : {-1, 3}) {
        scene.view.currentFrame = index;
        const PictureInputs inputs = pictureInputs(scene.view, scene.document);
        EXPECT_EQ(inputs.current[TORSO].length, 0.0f) << index;
        EXPECT_EQ(inputs.earlier[TORSO].length, 0.0f) << index;
    }
    scene.view.currentFrame = 0;
    const PictureInputs first = pictureInputs(scene.view, scene.document);
    EXPECT_GT(first.current[TORSO].length, 0.0f);
    EXPECT_EQ(first.earlier[TORSO].length, 0.0f);   // no frame before frame 0
}

// Ticks whose times come from wakeDelay, as the tick's source runs them.
struct TickRun {
    std::vector<std::uint32_t> pictures;
    std::vector<std::uint32_t> ticks;
};

TickRun runFor(RedrawScene& scene, std::uint32_t start, std::uint32_t milliseconds, std::uint32_t intervalEnd) {
    TickRun run;
    std::uint32_t now = start;
    while (now - start < milliseconds) {
        run.ticks.push_back(now);
        if (scene.tickAt(now, scene.view.playing != 0 && now - intervalEnd < 0x80000000u)) {
            run.pictures.push_back(now);
        }
        now += wakeDelay(scene.state, scene.view.playing != 0, intervalEnd, now);
    }
    return run;
}

// While playing, pictures come 17, 17, 16 ms apart: 60 in every second, also
// across the wrap of the millisecond counter; the tick never sleeps longer.
TEST(RedrawRule, PlayingDrawsAtSixtyPicturesASecond) {
    for (std::uint32_t start : {1000u, 0xFFFFFE00u}) {
        SCOPED_TRACE(start);
        RedrawScene scene(start);
        scene.view.playing = 1;
        const TickRun run = runFor(scene, start + 10, 1000, start + 100000);
        ASSERT_GE(run.pictures.size(), 3u);
        for (size_t i = 1; i < run.pictures.size(); ++i) {
            const std::uint32_t gap = run.pictures[i] - run.pictures[i - 1];
            EXPECT_TRUE(gap == 16 || gap == 17) << "gap " << gap << " before picture " << i;
        }
        // The beat keeps 1000 / 60 ms on average instead of drifting to 17.
        const double span = run.pictures.back() - run.pictures.front();
        EXPECT_NEAR(span, 1000.0 * double(run.pictures.size() - 1) / 60.0, 1.0);
        for (size_t i = 1; i < run.ticks.size(); ++i) EXPECT_LE(run.ticks[i] - run.ticks[i - 1], 17u);
    }
}

// The end of the frame's interval is a tick of its own, drawn at once even
// between two pictures of the beat, so no transition lasts longer.
TEST(RedrawRule, IntervalEndIsDrawnWhenItComes) {
    RedrawScene scene;
    scene.view.playing = 1;
    EXPECT_TRUE(scene.tickAt(1100));   // the beat's next picture is due at 1117
    const std::uint32_t intervalEnd = 1105;
    EXPECT_EQ(wakeDelay(scene.state, true, intervalEnd, 1101), 4u);
    EXPECT_FALSE(scene.tickAt(1104));
    EXPECT_TRUE(scene.tickAt(1105, true));
    // A new beat from there.
    EXPECT_EQ(wakeDelay(scene.state, true, 1600, 1105), 17u);
    EXPECT_EQ(wakeDelay(scene.state, true, 1100, 1106), 0u);   // an end already passed: at once
}

// A change made just after a picture waits for the beat; after a tick with
// nothing to draw, the next change is drawn at once.
TEST(RedrawRule, ChangesRightAfterAPictureWaitForThePace) {
    RedrawScene scene;
    scene.view.yaw = 1.0f;
    EXPECT_TRUE(scene.tickAt(1100));
    scene.view.yaw = 2.0f;
    EXPECT_FALSE(scene.tickAt(1105));
    EXPECT_EQ(wakeDelay(scene.state, false, 0, 1105), 12u);
    EXPECT_TRUE(scene.tickAt(1117));
    EXPECT_FALSE(scene.tickAt(1134));   // nothing new: the run ends
    EXPECT_EQ(wakeDelay(scene.state, false, 0, 1134), kKeyPollMilliseconds);
    scene.view.yaw = 3.0f;
    EXPECT_TRUE(scene.tickAt(1136));
}

// A tick that comes late (the main loop was busy) draws, and the beat starts
// again from it instead of rushing to catch up.
TEST(RedrawRule, LateTickRestartsTheBeat) {
    RedrawScene scene;
    scene.view.playing = 1;
    EXPECT_TRUE(scene.tickAt(1100));
    EXPECT_TRUE(scene.tickAt(1180));
    EXPECT_FALSE(scene.tickAt(1190));
    EXPECT_EQ(wakeDelay(scene.state, false, 0, 1190), 7u);
}

// The pace of an awake tick (a key held, playing, dragging): the keys are
// polled sixty times a second.
TEST(RedrawRule, AwakeTicksPollTheKeysSixtyTimesASecond) {
    RedrawScene scene;
    EXPECT_FALSE(scene.tickAt(1100));
    EXPECT_LE(wakeDelay(scene.state, false, 0, 1100), 16u);
    EXPECT_GT(wakeDelay(scene.state, false, 0, 1100), 0u);   // and does not spin
}

// How long the tick may sleep, the previous tick having ended at 2000: after
// a tick that drew nothing (rested), or after a picture drawn then, whose run
// allows the next one at 2017.
TEST(RedrawRule, TickDelayFollowsWhatIsToBeDone) {
    struct Case {
        const char* what;
        bool drewAtLastTick;
        std::function<void(TickActivity&)> set;
        std::uint32_t now;
        std::uint32_t delay;
    };
    const auto nothing = [](TickActivity&) {};
    const std::vector<Case> cases = {
        {"idle: asleep half a second", false, nothing, 2000, 500},
        {"idle, later", false, nothing, 2300, 200},
        {"idle, overdue", false, nothing, 2600, 0},
        {"idle, no events to wake it: the key poll", false, [](TickActivity& a) { a.wakesOnEvents = false; },
         2000, 16},
        {"events waiting", false, [](TickActivity& a) { a.eventsWaiting = true; }, 2000, 0},
        {"key held", false, [](TickActivity& a) { a.keyHeld = true; }, 2000, 16},
        {"key held, later", false, [](TickActivity& a) { a.keyHeld = true; }, 2010, 6},
        {"dragging", false, [](TickActivity& a) { a.dragging = true; }, 2000, 16},
        {"picture wanted", false, [](TickActivity& a) { a.pictureWanted = true; }, 2000, 0},
        {"picture wanted, key held", false,
         [](TickActivity& a) {
             a.pictureWanted = true;
             a.keyHeld = true;
         },
         2000, 0},
        {"drew, nothing more", true, nothing, 2000, 500},
        {"drew, key held: the run's next step", true, [](TickActivity& a) { a.keyHeld = true; }, 2000, 17},
        {"drew, picture wanted: the pace", true, [](TickActivity& a) { a.pictureWanted = true; }, 2005, 12},
        {"drew, picture wanted, pace come", true, [](TickActivity& a) { a.pictureWanted = true; }, 2017, 0},
        {"drew, events waiting", true,
         [](TickActivity& a) {
             a.pictureWanted = true;
             a.eventsWaiting = true;
         },
         2005, 0},
        {"playing", true,
         [](TickActivity& a) {
             a.playing = a.pictureWanted = true;
             a.intervalEnd = 2300;
         },
         2000, 17},
        {"playing, the interval ends first", true,
         [](TickActivity& a) {
             a.playing = a.pictureWanted = true;
             a.intervalEnd = 2008;
         },
         2003, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RedrawScene scene;
        if (c.drewAtLastTick) scene.view.yaw = 1.0f;
        ASSERT_EQ(scene.tickAt(2000), c.drewAtLastTick);
        TickActivity activity;
        activity.lastTick = 2000;
        activity.wakesOnEvents = true;
        c.set(activity);
        activity.now = c.now;
        EXPECT_EQ(tickDelay(scene.state, activity), c.delay);
    }
}

// The main loop as the tick's source runs it: ticks when tickDelay says,
// woken earlier by events (an event waits until the next tick reads it).
// As in the tick, the keys are polled before the events are read, so a
// press turns the camera from the tick after the one that read it.
struct Loop {
    RedrawScene scene;
    TickActivity activity;
    bool keyDown = false;   // the camera key, as the hand holds it
    bool keyRead = false;   // as of the events read last
    std::vector<std::uint32_t> ticks;
    std::vector<std::uint32_t> pictures;

    explicit Loop(std::uint32_t start) : scene(start) {
        activity.wakesOnEvents = true;
        activity.lastTick = start;
        activity.now = start;
    }

    // Runs until `until`, then lets `happen` change what the ticks will see:
    // an event for the preview when `isEvent`, else a change from the panel.
    void runUntil(std::uint32_t until, const std::function<void(Loop&)>& happen = nullptr,
                  bool isEvent = true) {
        for (;;) {
            activity.pictureWanted = pictureWanted(scene.state, pictureInputs(scene.view, scene.document));
            const std::uint32_t due = activity.now + tickDelay(scene.state, activity);
            if (std::int32_t(due - until) >= 0) break;
            tickAt(due);
        }
        activity.now = until;
        if (happen == nullptr) return;
        happen(*this);
        if (isEvent) activity.eventsWaiting = true;
    }

    void tickAt(std::uint32_t now) {
        activity.now = now;
        ticks.push_back(now);
        if (scene.tickAt(now)) pictures.push_back(now);
        if (keyRead) scene.view.yaw += 0.04f;
        keyRead = keyDown;
        activity.keyHeld = keyRead;
        activity.eventsWaiting = false;
        activity.lastTick = now;
    }

    std::vector<std::uint32_t> ticksBetween(std::uint32_t from, std::uint32_t to) const {
        std::vector<std::uint32_t> within;
        for (std::uint32_t t : ticks) {
            if (t - from < to - from) within.push_back(t);
        }
        return within;
    }
};

// Idle the tick wakes twice a second; a held camera key brings back the key
// poll and the pictures at sixty a second; released, it sleeps again. A
// change from the panel is drawn on the turn of the main loop it came in.
TEST(RedrawRule, IdleTicksSleepUntilAKeyIsHeld) {
    Loop loop(1000);
    loop.runUntil(4210, [](Loop& l) { l.keyDown = true; });
    loop.runUntil(5000, [](Loop& l) { l.keyDown = false; });
    loop.runUntil(7000, [](Loop& l) { l.scene.view.showEnvironment = 0; }, false);
    loop.runUntil(8000);

    EXPECT_EQ(loop.ticksBetween(1000, 4210),
              (std::vector<std::uint32_t>{1500, 2000, 2500, 3000, 3500, 4000}));
    const std::vector<std::uint32_t> held = loop.ticksBetween(4210, 5000);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), 4210u);   // the press, at once
    for (size_t i = 1; i < held.size(); ++i) EXPECT_LE(held[i] - held[i - 1], 17u) << held[i];
    EXPECT_GE(held.size(), 46u);
    std::vector<std::uint32_t> turns;
    for (std::uint32_t p : loop.pictures) {
        if (p - 4210 < 790) turns.push_back(p);
    }
    ASSERT_GE(turns.size(), 40u);
    for (size_t i = 1; i < turns.size(); ++i) {
        const std::uint32_t gap = turns[i] - turns[i - 1];
        EXPECT_TRUE(gap == 16 || gap == 17) << "gap " << gap << " before " << turns[i];
    }
    // The release is read at once, the last turn drawn within the pace;
    // from that picture on the tick sleeps.
    std::uint32_t lastTurn = 0;
    for (std::uint32_t p : loop.pictures) {
        if (p - 5000 < 2000) lastTurn = p;
    }
    ASSERT_LE(lastTurn - 5000, 17u);
    std::vector<std::uint32_t> expected = {5000};
    if (lastTurn != 5000) expected.push_back(lastTurn);
    for (std::uint32_t sleep : {500u, 1000u, 1500u}) expected.push_back(lastTurn + sleep);
    EXPECT_EQ(loop.ticksBetween(5000, 7000), expected);
    EXPECT_EQ(loop.ticksBetween(7000, 8000).front(), 7000u);
    EXPECT_EQ(loop.pictures.back(), 7000u);
}

}  // namespace
