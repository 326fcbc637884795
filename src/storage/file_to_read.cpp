// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/file_to_read.h"

#include "storage/file_io.h"
#include "storage/file_report.h"
#include "storage/in_place_copy.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/file.h>

// Gates a read behind checks whose order matters: with the shared lock taken first, the size, type
// and kept copy looked up afterwards cannot belong to a save still holding the exclusive lock.
int checkFileToRead(int fd, const char* name, struct stat* info, Outcome* status) {
    if (lockWholeFile(fd, LOCK_SH) != 0) return reportSystemError(status, kFileReadFailed, name, errno);
    if (::fstat(fd, info) != 0) return reportSystemError(status, kFileReadFailed, name, errno);
    if (S_ISDIR(info->st_mode)) return reportSystemError(status, kFileNotRegular, name, EISDIR);
    if (!S_ISREG(info->st_mode)) return reportFailure(status, kFileNotRegular, name);
    char* real = ::realpath(name, nullptr);
    // realpath gives null when it cannot resolve the name; the search then uses the name as given.
    const std::string copy = keptCopyOf(real != nullptr ? real : name, *info);
    std::free(real);
    if (!copy.empty()) return reportCopy(status, kFileSaveInterrupted, name, copy);
    return 0;
}
