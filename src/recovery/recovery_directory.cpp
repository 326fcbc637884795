// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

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

int makeRecoveryDirectory(const std::string& directory, RecoveryStatus& why) {
    if (directory.empty()) return why.fail(kRecoveryNoHome, std::string());
    // Each parent in turn, from the first below the root.
    for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
        const std::string part = directory.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return why.fail(kRecoverySystemError, part, errno);
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    const int error = ::stat(directory.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (error != 0) return why.fail(kRecoverySystemError, directory, error);
    return 0;
}
