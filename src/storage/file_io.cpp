// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/file_io.h"

#include <cerrno>
#include <sys/file.h>

namespace {

// Calls readSome(done) until `size` bytes are read or the file ends.
template <typename ReadSome>
ssize_t readAll(std::size_t size, ReadSome&& readSome) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = readSome(done);
        if (n < 0) {
            // A signal came before any byte was read; the same piece is asked for again.
            if (errno == EINTR) continue;
            return -1;
        }
        // 0 means the end of the file, and the caller sees it as a count below `size`.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

ssize_t readFully(int fd, unsigned char* buffer, std::size_t size) {
    // read moves the file position itself, so only the place in the buffer follows `done`.
    return readAll(size, [&](std::size_t done) { return ::read(fd, buffer + done, size - done); });
}

ssize_t readFullyAt(int fd, unsigned char* buffer, std::size_t size, off_t offset) {
    // pread leaves the position alone, so the offset has to follow `done` too: if 30 of 80 bytes
    // at offset 100 arrive, the next call asks for 50 at 130.
    return readAll(size, [&](std::size_t done) { return ::pread(fd, buffer + done, size - done, offset + off_t(done)); });
}

int writeFully(int fd, const unsigned char* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // No progress and no errno from the system: ENOSPC is set so that the loop ends with a
        // reason.
        if (n == 0) {
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int lockWholeFile(int fd, int operation) {
    while (::flock(fd, operation) != 0) {
        // A signal can interrupt the wait for the lock, which then starts again.
        if (errno == EINTR) continue;
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return 0;
        return -1;
    }
    return 0;
}
