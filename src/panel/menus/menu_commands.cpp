// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/menus/menu_commands.h"
#include "panel/menus/symmetry_items.h"

#include "editing/editing_session.h"
#include "editing/figure_commands.h"
#include "editing/frame_commands.h"
#include "editing/history_commands.h"
#include "editing/pose_commands.h"
#include "gestures/camera_moves.h"
#include "panel/dialogs/export_menu.h"
#include "panel/menus/camera_view_items.h"
#include "panel/dialogs/help_dialogs.h"
#include "panel/dialogs/timing_dialog.h"
#include "panel/dialogs/user_guide.h"
#include "panel/files/document_files.h"
#include "panel/frame_handlers.h"
#include "panel/menus/figure_menu.h"
#include "panel/panel_window.h"
#include "panel/translate.h"

#include <gdk/gdkkeysyms.h>
#include <glib/gi18n.h>

namespace {

// Ties each MenuCommand to its caption, its keys and the editor function it runs. The menu builder
// reads kShortcuts and commandCaption to make items, findShortcut turns a key press into a
// command, and both ways are meant to end in runMenuCommand. That function first takes over a
// number still being typed in the panel, then calls the function for the command. A new command
// needs a case in both switches, and a row in kShortcuts only if it has a key.
constexpr GdkModifierType kCtrl = GDK_CONTROL_MASK;
constexpr GdkModifierType kCtrlShift = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK);
// The modifiers that findShortcut compares. Alt is among them so that Ctrl+Alt+S is not taken for
// Ctrl+S, although no shortcut uses Alt.
constexpr GdkModifierType kCounted = GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_MOD1_MASK);

// A spin button takes over typed text on Return or when it loses the focus, and a shortcut causes
// neither. The update parses the text and sets the value, which tells the spin's listeners when it
// changed.
void commitTypedValue() {
    if (panelWindow == nullptr) return;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(panelWindow));
    // The focus may be nowhere or on another kind of widget; then there is no typed number to take
    // over.
    if (focus != nullptr && GTK_IS_SPIN_BUTTON(focus)) gtk_spin_button_update(GTK_SPIN_BUTTON(focus));
}

// Without a scene the camera commands that come through here do nothing.
void showView(Viewpoint viewpoint) {
    if (session.state.scene != nullptr) showViewpoint(session.state, viewpoint);
}

// Asked for at each use, since panelWindow becomes null when the panel is destroyed; a dialog then
// gets no parent.
GtkWindow* dialogParent() { return panelWindow != nullptr ? GTK_WINDOW(panelWindow) : nullptr; }

}  // namespace

// Keys are written in lower case even with Shift, because findShortcut lowers the pressed key
// before comparing. Order matters twice: the first row of a command is the one its item shows, so
// Redo shows Ctrl+Shift+Z and not Ctrl+Y, and findShortcut stops at the first match, so a key with
// the same modifiers should have one row only.
const Shortcut kShortcuts[] = {
    {GDK_n, kCtrl, MenuCommand::New},
    {GDK_o, kCtrl, MenuCommand::Open},
    {GDK_s, kCtrl, MenuCommand::Save},
    {GDK_s, kCtrlShift, MenuCommand::SaveAs},
    {GDK_q, kCtrl, MenuCommand::Quit},
    {GDK_z, kCtrl, MenuCommand::Undo},
    {GDK_z, kCtrlShift, MenuCommand::Redo},
    {GDK_y, kCtrl, MenuCommand::Redo},
    {GDK_d, kCtrl, MenuCommand::DuplicateFrame},
    // Ctrl+Shift+arrows would take the entries' word selection; R and L say
    // which side is copied.
    {GDK_m, kCtrl, MenuCommand::MirrorPose},
    {GDK_r, kCtrlShift, MenuCommand::CopyRightToLeft},
    {GDK_l, kCtrlShift, MenuCommand::CopyLeftToRight},
    {GDK_F1, GdkModifierType(0), MenuCommand::UserGuide},
    {GDK_Page_Up, kCtrl, MenuCommand::PreviousFigure},
    {GDK_Page_Down, kCtrl, MenuCommand::NextFigure},
};
// Exported beside the table because its declaration in the header gives no size, so loops in other
// sources cannot work it out.
const std::size_t kShortcutCount = G_N_ELEMENTS(kShortcuts);

// Ctrl+Shift+Z arrives as a capital Z, is lowered to GDK_z, passes over the Undo row because Shift
// differs, and finds Redo. With Caps Lock on, Ctrl+Z is lowered the same way and the lock bit
// dropped, so it still finds Undo. When nothing matches, `command` is left as it was.
bool findShortcut(guint key, GdkModifierType modifiers, MenuCommand* command) {
    const guint lower = gdk_keyval_to_lower(key);
    const GdkModifierType counted = GdkModifierType(modifiers & kCounted);
    for (const Shortcut& s : kShortcuts) {
        // The modifiers must be equal, not merely included; otherwise Ctrl+Shift+S would stop at
        // the Ctrl+S row and run Save.
        if (s.key == lower && s.modifiers == counted) {
            *command = s.command;
            return true;
        }
    }
    return false;
}

// N_ only marks the text for the translators; translate looks it up at each call. Mnemonic letters
// should differ within one menu, which is why some stand inside the word, as in "D_uplicate Frame"
// beside "_Delete Frame".
const char* commandCaption(MenuCommand command) {
    switch (command) {
    case MenuCommand::New: return translate(N_("_New"));
    case MenuCommand::Open: return translate(N_("_Open…"));
    case MenuCommand::Save: return translate(N_("_Save"));
    case MenuCommand::SaveAs: return translate(N_("Save _As…"));
    case MenuCommand::Export: return translate(N_("_Export…"));
    case MenuCommand::Quit: return translate(N_("_Quit"));
    // Only the first label of the item: refreshEditMenu replaces it, and Redo's, with a caption
    // naming what would be undone or redone.
    case MenuCommand::Undo: return translate(N_("_Undo"));
    case MenuCommand::Redo: return translate(N_("_Redo"));
    case MenuCommand::Copy: return translate(N_("_Copy"));
    case MenuCommand::Paste: return translate(N_("_Paste"));
    case MenuCommand::DeleteFrame: return translate(N_("_Delete Frame"));
    case MenuCommand::NewFrame: return translate(N_("New _Frame"));
    case MenuCommand::DuplicateFrame: return translate(N_("D_uplicate Frame"));
    case MenuCommand::MirrorPose: return translate(N_("_Mirror Pose"));
    case MenuCommand::CopyRightToLeft: return translate(N_("Copy Right Side _to Left"));
    case MenuCommand::CopyLeftToRight: return translate(N_("Copy Left Side to Ri_ght"));
    case MenuCommand::ResetLimb: return translate(N_("Reset _Limb"));
    case MenuCommand::ResetFrame: return translate(N_("Reset Fr_ame"));
    case MenuCommand::ShortestTurns: return translate(N_("Sh_ortest Turns"));
    case MenuCommand::ResetCamera: return translate(N_("_Reset Camera"));
    case MenuCommand::FrontView: return translate(N_("_Front"));
    case MenuCommand::SideView: return translate(N_("_Side"));
    case MenuCommand::TopView: return translate(N_("_Top"));
    case MenuCommand::FitFigure: return translate(N_("F_it Figure"));
    case MenuCommand::UserGuide: return translate(N_("_User Guide"));
    case MenuCommand::KeyboardShortcuts: return translate(N_("_Keyboard Shortcuts"));
    case MenuCommand::About: return translate(N_("_About"));
    case MenuCommand::AddFigure: return translate(N_("_Add Figure"));
    case MenuCommand::AddFigureFromFile: return translate(N_("Add Figure From _File…"));
    case MenuCommand::RemoveFigure: return translate(N_("_Remove Figure"));
    case MenuCommand::RenameFigure: return translate(N_("Re_name…"));
    case MenuCommand::FigureColour: return translate(N_("_Colour…"));
    case MenuCommand::PreviousFigure: return translate(N_("_Previous Figure"));
    case MenuCommand::NextFigure: return translate(N_("Ne_xt Figure"));
    case MenuCommand::Timing: return translate(N_("_Timing…"));
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point out a forgotten caption.
    return "";
}

void runMenuCommand(MenuCommand command) {
    // Stands before the switch so that it holds for every command: Undo or Copy too acts after the
    // typed number has been taken over.
    commitTypedValue();
    switch (command) {
    case MenuCommand::New: newDocument(); break;
    case MenuCommand::Open: openDocument(); break;
    case MenuCommand::Save: saveDocument(); break;
    case MenuCommand::SaveAs: saveDocumentAs(); break;
    case MenuCommand::Export: exportDocument(); break;
    case MenuCommand::Quit: quitEditor(); break;
    case MenuCommand::Undo: undoChange(); break;
    case MenuCommand::Redo: redoChange(); break;
    case MenuCommand::Copy: copyFrame(); break;
    case MenuCommand::Paste: pasteFrame(); break;
    case MenuCommand::DeleteFrame: deleteFramesShowingReason(); break;
    case MenuCommand::NewFrame: newFrame(); break;
    case MenuCommand::DuplicateFrame: duplicateCurrentFrame(); break;
    case MenuCommand::MirrorPose: mirrorCurrentPose(); break;
    // The side passed is the one copied from, not the one that changes.
    case MenuCommand::CopyRightToLeft: copyCurrentSide(BodySide::Right); break;
    case MenuCommand::CopyLeftToRight: copyCurrentSide(BodySide::Left); break;
    case MenuCommand::ResetLimb: resetSelectedLimb(); break;
    case MenuCommand::ResetFrame: resetCurrentFrame(); break;
    case MenuCommand::ShortestTurns:
        runShortestTurns();
        break;
    case MenuCommand::ResetCamera: showView(Viewpoint::Start); break;
    case MenuCommand::FrontView: showView(Viewpoint::Front); break;
    case MenuCommand::SideView: showView(Viewpoint::Side); break;
    case MenuCommand::TopView: showView(Viewpoint::Top); break;
    // Does not pass through showView, so its test for a scene does not apply here.
    case MenuCommand::FitFigure: fitFigureInPreview(); break;
    case MenuCommand::UserGuide: showUserGuide(dialogParent()); break;
    case MenuCommand::KeyboardShortcuts: showKeyboardShortcuts(dialogParent()); break;
    case MenuCommand::About: showAbout(dialogParent()); break;
    case MenuCommand::AddFigure: addFigureShowingReason(); break;
    case MenuCommand::AddFigureFromFile: addFigureFromChosenFile(); break;
    case MenuCommand::RemoveFigure: removeFigureShowingReason(); break;
    case MenuCommand::RenameFigure: renameChosenFigure(); break;
    case MenuCommand::FigureColour: recolourChosenFigure(); break;
    // One function steps both ways; the sign gives the direction.
    case MenuCommand::PreviousFigure: stepFigure(-1); break;
    case MenuCommand::NextFigure: stepFigure(1); break;
    case MenuCommand::Timing: showTimingDialog(dialogParent()); break;
    }
}
