// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Undo and redo of the session's document. Each returns a CommandStatus
// (editing/command_status.h): kCommandRefused when there is nothing to undo
// or redo, or the history no longer matches the document. A step taken
// back or brought back restores the current frame and the selected limb it
// was made on.
bool canUndo();
bool canRedo();
int undoChange();
int redoChange();
