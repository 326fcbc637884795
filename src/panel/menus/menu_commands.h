// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtk/gtk.h>

#include <cstddef>

// What the menus and the shortcuts of both windows do, in one place, so
// a command works the same from wherever it is given.
enum class MenuCommand {
    New,
    Open,
    Save,
    SaveAs,
    Export,
    Quit,
    Undo,
    Redo,
    Copy,
    Paste,
    DeleteFrame,
    NewFrame,
    DuplicateFrame,
    MirrorPose,
    CopyRightToLeft,
    CopyLeftToRight,
    ResetLimb,
    ResetFrame,
    ShortestTurns,
    ResetCamera,
    FrontView,
    SideView,
    TopView,
    FitFigure,
    UserGuide,
    KeyboardShortcuts,
    About,
    AddFigure,
    AddFigureFromFile,
    RemoveFigure,
    RenameFigure,
    FigureColour,
    PreviousFigure,
    NextFigure,
    Timing,
};

// The command's menu caption, translated, with its mnemonic underscore.
const char* commandCaption(MenuCommand command);

// Runs the command. A number typed into a panel spin counts first, as if the
// user had pressed Return, so that Ctrl+S saves what the panel shows.
void runMenuCommand(MenuCommand command);

struct Shortcut {
    guint key;                    // GDK key value, lower case
    GdkModifierType modifiers;    // Ctrl, and Shift where it is part of it; none for F1
    MenuCommand command;
};

// The shortcuts of both windows; the first of a command is the one its menu
// item shows.
extern const Shortcut kShortcuts[];
extern const std::size_t kShortcutCount;

// The command of `key` with exactly `modifiers` (Ctrl, Shift, Alt counted;
// lock keys ignored); false when it has none.
bool findShortcut(guint key, GdkModifierType modifiers, MenuCommand* command);
