// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an editing command returns. Commands on files return the file's
// status instead (editing/file_commands.h).
enum CommandStatus : int {
    kCommandDone = 0,
    kNothingEditable = -1,   // no document yet, or no current frame or limb to work on
    kOutOfRange = -2,        // a frame, limb or value the document does not have
    kCommandRefused = -3,    // the document does not allow it (the only frame, nothing to undo)
};
