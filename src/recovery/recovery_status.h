// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

// Why the recovery files could not be made, locked or moved. The layer that
// shows it makes the sentence (reasons/recovery_reason.h).
enum RecoveryError : int {
    kRecoveryOk = 0,
    kRecoveryNoHome,          // neither XDG_STATE_HOME nor HOME gives a directory
    kRecoverySystemError,     // the system refused `path` with `error`
    kRecoveryLockFileGone,    // `path`, the lock file, was removed while it was being locked
    kRecoveryIsLink,          // `path` is a symbolic link, which recovery never follows
    kRecoveryNotRegular,      // `path` is a directory, device or FIFO
    kRecoveryOtherUser,       // `path` belongs to another user
    kRecoveryNameTooLong,     // `path`, a side file, is longer than a file name may be
    kRecoveryNameNotAbsolute, // `path`, a side file, holds no absolute file name
    kRecoveryErrorCount,      // not a code: how many there are
};

struct RecoveryStatus {
    int code = kRecoveryOk;
    std::string path;
    int error = 0;   // errno, for kRecoverySystemError

    bool ok() const { return code == kRecoveryOk; }
    // Sets the code and what it names; returns -1.
    int fail(int why, std::string about, int errorNumber = 0) {
        code = why;
        path = std::move(about);
        error = errorNumber;
        return -1;
    }
};
