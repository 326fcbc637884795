// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Descriptor handling shared by the animation file reader and the safe
// replacement of a file.

#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

// Closes a descriptor when it goes out of scope, for the paths that have
// nothing left to report about it.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int d) : fd(d) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now and reports the error close gives (on NFS it may carry a
    // failed write-back).
    int closeChecked() {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
};

// Reads up to `size` bytes, retrying after signals and short reads; returns
// the number read (less at the end of the file) or -1 with errno set.
ssize_t readFully(int fd, unsigned char* buffer, std::size_t size);
// The same from `offset` on, leaving the file position as it was, so that
// several threads can read one open file.
ssize_t readFullyAt(int fd, unsigned char* buffer, std::size_t size, off_t offset);

// Writes all `size` bytes at `offset`; 0, or -1 with errno set (a write that
// makes no progress reports ENOSPC).
int writeFully(int fd, const unsigned char* data, std::size_t size, off_t offset);

// Takes an advisory lock on the whole file (flock's LOCK_SH or LOCK_EX),
// waiting for it; 0, or -1 with errno set. A file system without locks
// counts as locked: the lock only keeps cooperating editors apart.
int lockWholeFile(int fd, int operation);
