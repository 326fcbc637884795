// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/playback_clock.h"
#include "panel/panel_access.h"
#include "panel/panel_refresh.h"
#include "panel/preview_toggle.h"

// Pressed: plays from the current frame's transition, started afresh, so the
// transition the user is looking at is never skipped. Released: stops, even
// when frames were deleted down to one while playing.
void onTogglePreviewToggled(GtkToggleButton* toggle, gpointer) {
    EditorState* state = editableState();
    const bool pressed = gtk_toggle_button_get_active(toggle);
    if (pressed) {
        if (state == nullptr || state->scene->count() < 2) {
            blockHandler(toggle, G_CALLBACK(onTogglePreviewToggled));
            gtk_toggle_button_set_active(toggle, FALSE);
            unblockHandler(toggle, G_CALLBACK(onTogglePreviewToggled));
            return;
        }
        setProgress(0.0f);
        startFrame(*state, state->currentFrame);
        state->playing = 1;
        return;
    }
    if (state == nullptr) return;
    startFrame(*state, state->currentFrame);
    state->playing = 0;
    refreshPanel();
}
