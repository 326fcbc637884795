// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/reason.h"
#include "recovery/recovery_lock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The lock as another process sees it: 0 taken, 1 held by someone else.
int lockFromAnotherProcess(const RecoveryFiles& files) {
    // The child tries with a RecoveryLock of its own and answers through its exit status, where 2
    // stands for a failure other than a held lock.
    const pid_t child = fork();
    if (child == 0) {
        RecoveryLock lock;
        Outcome why;
        const LockResult result = lockRecoveryFiles(files, lock, &why);
        // _exit skips exit handlers and the flushing of buffers copied from the parent, so test
        // output is not printed twice.
        _exit(result == kLocked ? 0 : result == kLockedByOther ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status means something only after a normal exit. A child ended by a signal gives
    // -1, which matches neither answer the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecoveryLockTest, AHeldLockKeepsOthersOutUntilItIsReleased) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    RecoveryLock lock;
    Outcome why;
    ASSERT_EQ(lockRecoveryFiles(files, lock, &why), kLocked) << describe(why);
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(std::filesystem::exists(files.lock()));
    EXPECT_EQ(lockFromAnotherProcess(files), 1);

    // A second lock of the same files in this process is refused the same way.
    RecoveryLock second;
    // Classic POSIX record locks belong to the process and would be granted again here, so the
    // lock has to belong to the open file.
    EXPECT_EQ(lockRecoveryFiles(files, second, &why), kLockedByOther);
    EXPECT_FALSE(second.held());

    lock.release();
    EXPECT_EQ(lockFromAnotherProcess(files), 0);
}

TEST(RecoveryLockTest, AProcessThatEndsLeavesItsLockFree) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    const pid_t child = fork();
    if (child == 0) {
        RecoveryLock lock;
        Outcome why;
        if (lockRecoveryFiles(files, lock, &why) != kLocked) _exit(2);
        _exit(0);   // no release: the kernel drops the lock
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    RecoveryLock lock;
    Outcome why;
    // The lock file may outlive its process; what counts is the kernel's lock on it, not that the
    // file exists.
    EXPECT_EQ(lockRecoveryFiles(files, lock, &why), kLocked) << describe(why);
}

TEST(RecoveryLockTest, RemovingTheLockFileLetsItGo) {
    const TempDir temp;
    const RecoveryFiles files{temp.path, "1-2"};
    RecoveryLock lock;
    Outcome why;
    ASSERT_EQ(lockRecoveryFiles(files, lock, &why), kLocked);
    removeLockFile(files, lock);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(std::filesystem::exists(files.lock()));
}

TEST(RecoveryLockTest, AMissingDirectoryIsAFailureWithAReason) {
    const RecoveryFiles files{"/nonexistent-zorvalit-dir", "1-2"};
    RecoveryLock lock;
    Outcome why;
    // A failure is kept apart from kLockedByOther, so that an unusable directory is not taken for
    // a running editor.
    EXPECT_EQ(lockRecoveryFiles(files, lock, &why), kLockFailed);
    EXPECT_EQ(describe(why), "/nonexistent-zorvalit-dir/1-2.lock: No such file or directory");
}

}  // namespace
