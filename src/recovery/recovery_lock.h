// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"
#include "recovery/recovery_files.h"

#include <string>

// An exclusive flock on a set's lock file. The running editor holds its own
// for its whole run, so no other editor takes its files for left behind;
// an editor that offers a left-behind set holds that one's meanwhile. The
// kernel drops the lock when the process ends, however it ends.
struct RecoveryLock {
    int fd = -1;

    RecoveryLock() = default;
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;
    RecoveryLock(RecoveryLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
    RecoveryLock& operator=(RecoveryLock&& other) noexcept;
    ~RecoveryLock() { release(); }

    bool held() const { return fd >= 0; }
    void release();
};

enum LockResult { kLocked, kLockedByOther, kLockFailed };

// Takes the lock of `files` without waiting, making the lock file when it is
// missing. kLockedByOther while a running editor holds it; kLockFailed with
// the reason in `why` when the lock file cannot be made or locked, or is not
// a regular file of the user's (openRecoveryFile).
LockResult lockRecoveryFiles(const RecoveryFiles& files, RecoveryLock& lock, Outcome* why);

// Removes the lock file, then lets the lock go: an editor waiting for it
// finds the name gone and takes nothing.
void removeLockFile(const RecoveryFiles& files, RecoveryLock& lock);
