// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The lock file may be removed by its owner between our open and our flock;
// the lock then sits on a file nobody else can find, so the name is opened
// again. Three rounds are plenty: each needs an owner ending just then.
constexpr int kLockAttempts = 3;

bool stillNamed(int fd, const std::string& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

RecoveryLock& RecoveryLock::operator=(RecoveryLock&& other) noexcept {
    if (this != &other) {
        release();
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

void RecoveryLock::release() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

LockResult lockRecoveryFiles(const RecoveryFiles& files, RecoveryLock& lock, Outcome* why) {
    lock.release();
    const std::string path = files.lock();
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const int fd = openRecoveryFile(path, O_RDWR | O_CREAT, why);
        if (fd < 0) return kLockFailed;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return kLockedByOther;
            why->failOn(kRecoverySystemError, path, error);
            return kLockFailed;
        }
        if (stillNamed(fd, path)) {
            lock.fd = fd;
            return kLocked;
        }
        ::close(fd);
    }
    why->failOn(kRecoveryLockFileGone, path);
    return kLockFailed;
}

void removeLockFile(const RecoveryFiles& files, RecoveryLock& lock) {
    if (lock.held()) ::unlink(files.lock().c_str());
    lock.release();
}
