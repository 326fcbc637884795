// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tick.h"

#include "core/camera_keys.h"
#include "core/editor.h"
#include "core/editor_scene_view.h"
#include "core/platform.h"
#include "core/preview_keys.h"
#include "core/preview_pointer.h"
#include "editing/playback_clock.h"
#include "panel/files/document_files.h"
#include "panel/panel_refresh.h"
#include "panel/strip/frame_strip.h"
#include "preview/preview_window.h"
#include "preview/scene.h"
#include "preview/scene_figures.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtk/gtk.h>

RedrawState redrawState;

namespace {

// Kept from picture to picture, so that playing allocates nothing.
PlayedScene played;

void playbackStep() {
    const PlaybackStep step = stepPlayback(session.state);
    setProgress(step.progress);
    // The finished transition's end pose is shown before the next one starts.
    drawSceneBlended(playedSceneViewOf(session.state, session.scene, step.frame, step.factor), session.scene,
                     session.state.selectedFigure, step.frame, step.factor, played);
    if (step.transitionOver) {
        finishTransition(session.state);
        // Only here does playback move to another frame.
        showPlayedFrame(session.state.currentFrame);
    }
}

std::uint32_t intervalEnd() { return playbackClock.frameStartTick + playbackClock.frameInterval; }

bool escapePressed = false;   // among the preview's events read during a load
bool escapeTaken = false;     // Escape cancelled a load and is still held

void noteLoadKey(const SDL_keysym& key) {
    if (key.sym == SDLK_ESCAPE) escapePressed = true;
}

// True while Escape is held since it cancelled a load.
bool loadTakesEscape(bool held) {
    if (!held) escapeTaken = false;
    return escapeTaken;
}

}  // namespace

const PlayedScene& playedScene() { return played; }

const Frame& playedPose() {
    static const Frame none;
    const std::size_t selected = std::size_t(session.state.selectedFigure);
    return selected < played.poses.size() ? played.poses[selected] : none;
}

void drawPicture() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (session.state.playing == 0) {
        const SceneView view = sceneViewOf(session.state, session.scene);
        drawSceneOnionSkin(view, session.scene, session.state.selectedFigure, session.state.currentFrame,
                           view.onionFrames);
    } else {
        playbackStep();
    }
    // The renderer starts on the picture now, while the keys and events are
    // handled, instead of at the swap.
    glFlush();
}

gboolean tick(gpointer) {
    RedrawInput input;
    input.now = millisecondCounter();
    input.picture = pictureInputs(session.state, session.scene);
    // As stepPlayback will find it: the frame's time is up.
    input.transitionOver =
        session.state.playing != 0 && input.now - playbackClock.frameStartTick >= playbackClock.frameInterval;
    const RedrawDecision decision = decideRedraw(redrawState, input);
    redrawState = decision.next;

    if (decision.draw) {
        drawPicture();
        // A turn of the camera shows in the thumbnails too; during playback
        // the strip follows only the played frame (showPlayedFrame).
        if (session.state.playing == 0) refreshFrameStrip();
    }
    // The new camera angles show from the next tick on.
    // Held keys turn by the time since the previous tick, focused or not.
    const std::uint32_t heldFor = cameraKeyElapsed(input.now);
    if (previewFocusTest()) applyCameraKeys(session.state, heldFor);
    if (drainEvents(notePreviewKey, notePointerEvent)) redrawState.exposed = true;
    followPointer(session.state, session.scene.posesToEdit(session.state.selectedFigure));
    if (decision.draw) bufferSwap();
    runPreviewKeys();
    // Read as last polled: without the focus Escape stays as it was. Taken
    // once, so that the unsaved-changes question is not asked again while
    // it is up. During a drag it only puts the limb back.
    const bool escapeHeld = keyState[VK_ESCAPE] != 0;
    if (pointerTakesEscape(escapeHeld) || loadTakesEscape(escapeHeld)) {
        keyState[VK_ESCAPE] = 0;
    } else if (keyState[VK_ESCAPE] != 0) {
        keyState[VK_ESCAPE] = 0;
        quitEditor();
    }
    return TRUE;
}

bool takePreviewEscape() {
    escapePressed = false;
    if (drainEvents(noteLoadKey, nullptr)) redrawState.exposed = true;
    if (escapePressed) escapeTaken = true;
    return escapePressed;
}

std::uint32_t tickWakeDelay(std::uint32_t lastTick, bool wakesOnEvents) {
    TickActivity activity;
    activity.now = millisecondCounter();
    activity.lastTick = lastTick;
    activity.wakesOnEvents = wakesOnEvents;
    activity.eventsWaiting = previewEventsWaiting();
    // As SDL has them after the events the tick read: what the next poll finds.
    activity.keyHeld = previewFocusTest() && (keyStateReader(VK_LEFT) != 0 || keyStateReader(VK_UP) != 0 ||
                                              keyStateReader(VK_RIGHT) != 0 || keyStateReader(VK_DOWN) != 0 ||
                                              keyStateReader(VK_ESCAPE) != 0);
    activity.playing = session.state.playing != 0;
    activity.intervalEnd = intervalEnd();
    activity.dragging = pointerDragging();
    activity.pictureWanted = pictureWanted(redrawState, pictureInputs(session.state, session.scene));
    return tickDelay(redrawState, activity);
}
