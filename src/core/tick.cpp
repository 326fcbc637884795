// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tick.h"

#include "anim/playback_clock.h"
#include "core/camera_keys.h"
#include "core/editor.h"
#include "core/platform.h"
#include "panel/panel.h"
#include "preview/preview_window.h"
#include "preview/scene.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtk/gtk.h>

namespace {

void playbackStep() {
    const PlaybackStep step = stepPlayback(editor);
    setProgress(step.progress);
    // The finished transition's end pose is shown before the next one starts.
    drawBlended(editor, document, step.frame, step.factor);
    if (step.transitionOver) finishTransition(editor);
}

}  // namespace

gboolean tick(gpointer) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (editor.playing == 0) {
        drawOnionSkin(editor, document, editor.currentFrame, 1);
    } else {
        playbackStep();
    }
    // The renderer starts on the picture now, while the keys and events are
    // handled, instead of at the swap.
    glFlush();
    // The new camera angles show from the next tick on.
    if (previewFocusTest()) applyCameraKeys(editor);
    drainEvents();
    SDL_GL_SwapBuffers();
    // Read as last polled: without the focus Escape stays as it was.
    if (keyState[VK_ESCAPE] != 0) gtk_main_quit();
    return TRUE;
}
