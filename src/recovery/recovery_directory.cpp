// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// Chooses the directory of the recovery files and prepares it on disk. The choice works on plain
// arguments, with a thin wrapper that reads the environment, and its empty result is what
// makeRecoveryDirectory reports as kRecoveryNoHome.
bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string recoveryDirectory(const char* stateHome, const char* home) {
    if (isAbsolute(stateHome)) return std::string(stateHome) + "/zorvalit";
    if (isAbsolute(home)) return std::string(home) + "/.local/state/zorvalit";
    return std::string();
}

std::string recoveryDirectoryFromEnvironment() {
    return recoveryDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

int makeRecoveryDirectory(const std::string& directory, Outcome* why) {
    if (directory.empty()) return why->fail(kRecoveryNoHome);
    // Each parent in turn, from the first below the root.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        // For "/home/u/.local" the rounds make "/home", "/home/u" and, with slash at npos, the
        // whole path.
        const std::string part = directory.substr(0, slash);
        // EEXIST is also given for a plain file of that name; the open with O_DIRECTORY below then
        // fails.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return why->failOn(kRecoverySystemError, part, errno);
        // Has to come before the loop's step: npos + 1 wraps to 0 and the search would start over.
        if (slash == std::string::npos) break;
    }
    // A link to the directory is followed: what counts is the directory the
    // files land in.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return why->failOn(kRecoverySystemError, directory, errno);
    struct stat info {};
    // Owner and mode are read and changed through the descriptor, so both concern the same
    // directory even if the name is moved meanwhile.
    int error = ::fstat(fd, &info) != 0 ? errno : 0;
    if (error == 0 && info.st_uid != ::geteuid()) {
        ::close(fd);
        return why->failOn(kRecoveryOtherUser, directory);
    }
    // 077 covers group and others: 0755 leaves 055 and is narrowed, 0700 leaves 0 and is not
    // touched.
    if (error == 0 && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) error = errno;
    ::close(fd);
    if (error != 0) return why->failOn(kRecoverySystemError, directory, error);
    return 0;
}
