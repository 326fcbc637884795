// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool isDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

int writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return -1;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

std::string recoveryStem(std::int64_t startMicroseconds, pid_t pid) {
    return std::to_string(startMicroseconds) + "-" + std::to_string(pid);
}

bool isRecoveryStem(const std::string& stem) {
    const std::size_t dash = stem.find('-');
    return dash != std::string::npos && isDigits(stem.substr(0, dash)) && isDigits(stem.substr(dash + 1));
}

int writeOriginalName(const RecoveryFiles& files, const std::string& name, RecoveryStatus& why) {
    const std::string target = files.originalName();
    const std::string temporary = target + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return why.fail(kRecoverySystemError, temporary, errno);
    const bool written = writeAll(fd, name) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        why.fail(kRecoverySystemError, temporary, written ? errno : writeError);
        ::unlink(temporary.c_str());
        return -1;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        why.fail(kRecoverySystemError, target, errno);
        ::unlink(temporary.c_str());
        return -1;
    }
    return 0;
}

std::string readOriginalName(const RecoveryFiles& files) {
    std::string name;
    const int fd = ::open(files.originalName().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return name;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        name.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return name;
}

void removeRecoveryDocument(const RecoveryFiles& files) {
    ::unlink(files.document().c_str());
    ::unlink(files.originalName().c_str());
}
