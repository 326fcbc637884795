// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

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

int makeRecoveryDirectory(const std::string& directory, std::string& why) {
    if (directory.empty()) {
        why = "no directory for recovery files (HOME is not set)";
        return -1;
    }
    // Each parent in turn, from the first below the root.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = part + ": " + std::strerror(errno);
            return -1;
        }
        if (slash == std::string::npos) break;
    }
    // A link to the directory is followed: what counts is the directory the
    // files land in.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = directory + ": " + std::strerror(errno);
        return -1;
    }
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : 0;
    if (error == 0 && info.st_uid != ::geteuid()) {
        ::close(fd);
        why = directory + ": belongs to another user";
        return -1;
    }
    if (error == 0 && (info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) error = errno;
    ::close(fd);
    if (error != 0) {
        why = directory + ": " + std::strerror(error);
        return -1;
    }
    return 0;
}
