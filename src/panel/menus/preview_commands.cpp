// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/preview_commands.h"

#include "editing/editing_session.h"
#include "editing/frame_commands.h"
#include "editing/limb_commands.h"
#include "panel/menus/menu_commands.h"
#include "panel/panel_window.h"

#include <gdk/gdkkeysyms.h>
#include <glib/gi18n.h>

// Turns keys pressed in the preview into steps through frames and limbs, playback and camera
// views. A key is looked up among the menu shortcuts first and then in this table, whose action is
// passed on to the function or menu command that does the work. The first matching row wins, and a
// row without modifiers also matches when Shift is held, so Shift+Tab has to stand before plain
// Tab.
const PreviewKey kPreviewKeys[] = {
    {GDK_Page_Up, PreviewAction::PreviousFrame, N_("Previous frame")},
    {GDK_Page_Down, PreviewAction::NextFrame, N_("Next frame")},
    {GDK_Home, PreviewAction::FirstFrame, N_("First frame")},
    {GDK_End, PreviewAction::LastFrame, N_("Last frame")},
    {GDK_space, PreviewAction::TogglePlayback, N_("Start or stop playback")},
    {GDK_Tab, PreviewAction::PreviousLimb, N_("Select the previous limb"), GDK_SHIFT_MASK},
    {GDK_Tab, PreviewAction::NextLimb, N_("Select the next limb")},
    {GDK_0, PreviewAction::ResetCamera, N_("Reset the camera")},
    {GDK_1, PreviewAction::FrontView, N_("View from the front")},
    {GDK_3, PreviewAction::SideView, N_("View from the side")},
    {GDK_7, PreviewAction::TopView, N_("View from the top")},
    {GDK_f, PreviewAction::FitFigure, N_("Fit the figures in the view")},
};
const std::size_t kPreviewKeyCount = G_N_ELEMENTS(kPreviewKeys);

namespace {

void runAction(PreviewAction action) {
    switch (action) {
    case PreviewAction::PreviousFrame: stepFrame(-1); break;
    case PreviewAction::NextFrame: stepFrame(1); break;
    case PreviewAction::FirstFrame: showFirstFrame(); break;
    case PreviewAction::LastFrame: showLastFrame(); break;
    case PreviewAction::TogglePlayback: togglePlayback(); break;
    case PreviewAction::NextLimb: stepLimb(1); break;
    case PreviewAction::PreviousLimb: stepLimb(-1); break;
    case PreviewAction::ResetCamera: runMenuCommand(MenuCommand::ResetCamera); break;
    case PreviewAction::FrontView: runMenuCommand(MenuCommand::FrontView); break;
    case PreviewAction::SideView: runMenuCommand(MenuCommand::SideView); break;
    case PreviewAction::TopView: runMenuCommand(MenuCommand::TopView); break;
    case PreviewAction::FitFigure: runMenuCommand(MenuCommand::FitFigure); break;
    }
}

}  // namespace

void stepFrame(int by) {
    const EditorState* state = editableState();
    // The sum may be -1 or one past the last frame; the wrapping call brings it back into range.
    if (state != nullptr) goToWrappedFrame(state->currentFrame + by);
}

void showFirstFrame() { goToFrame(0); }

void showLastFrame() {
    const EditorState* state = editableState();
    if (state != nullptr) goToFrame(state->scene->count() - 1);
}

void stepLimb(int by) {
    EditorState* state = editableState();
    if (state == nullptr) return;
    const int span = FEETL - TORSO + 1;
    // A selection outside TORSO to FEETL counts as TORSO, so a step of 1 then lands on the limb
    // after TORSO.
    const int from = state->selectedLimb >= TORSO && state->selectedLimb <= FEETL ? state->selectedLimb : TORSO;
    // The remainder of a negative number is negative in C++, hence the added span. From TORSO with
    // -1: -1 % span is -1, plus span gives span - 1, which is FEETL.
    chooseLimb(TORSO + ((from - TORSO + by) % span + span) % span);
}

void togglePlayback() {
    GtkWidget* toggle = panelWidgetNamed("togglepreview");
    if (toggle == nullptr) return;
    GtkToggleButton* button = GTK_TOGGLE_BUTTON(toggle);
    // Setting the button makes it emit its signals as a click would, so playback follows from
    // whatever is connected to it.
    gtk_toggle_button_set_active(button, !gtk_toggle_button_get_active(button));
}

// True means the key was recognised, even if its action found no editable state and changed
// nothing.
bool runPreviewKey(guint key, GdkModifierType modifiers) {
    MenuCommand command;
    if (findShortcut(key, modifiers, &command)) {
        runMenuCommand(command);
        return true;
    }
    // This comes after the shortcut lookup, since shortcuts may themselves use Ctrl or Alt.
    if ((modifiers & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) != 0) return false;
    for (const PreviewKey& k : kPreviewKeys) {
        // Only the modifiers the row asks for are compared; others, such as a lock key, don't
        // prevent a match.
        if (k.key == key && (modifiers & k.modifiers) == k.modifiers) {
            runAction(k.action);
            return true;
        }
    }
    return false;
}
