// SPDX-License-Identifier: GPL-3.0-or-later
#include "recovery/recovery_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

// Names, opens, replaces and reads the files of a recovery set. Writing goes through
// replaceRecoveryFile, which fills a temporary file and renames it into place; reading goes
// through openRecoveryFile, which checks the opened file and not just its name. The side file with
// the original name uses both, and its text is checked again after reading. Failures come back as
// -1 with the reason in `why`, except in the clean-up and the directory flush, which report
// nothing.
bool isDigits(const std::string& text) {
    // Without this the loop would accept an empty half, and "-5" or "5-" would count as stems.
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

int writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // write may take fewer bytes than asked, so each round goes on from `done`.
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // A write of 0 bytes sets no errno; one is set here so that the caller has a reason to
        // report, and returning keeps the loop from spinning.
        if (n == 0) {
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Flushes the directory so that a rename in it survives a crash; the file
// itself is complete either way, so a failure is not reported.
void syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "a" gives ".", "/a" gives "/" and "/a/b" gives "/a".
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string recoveryStem(std::int64_t startMicroseconds, pid_t pid) {
    return std::to_string(startMicroseconds) + "-" + std::to_string(pid);
}

bool isRecoveryStem(const std::string& stem) {
    const std::size_t dash = stem.find('-');
    // Split at the first dash, so "12-3-4" leaves "3-4", which is not all digits, and is refused.
    return dash != std::string::npos && isDigits(stem.substr(0, dash)) && isDigits(stem.substr(dash + 1));
}

int openRecoveryFile(const std::string& path, int flags, Outcome* why) {
    // Without blocking, so that a FIFO is refused below instead of waiting.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Kept first, since the lstat below may overwrite errno.
        const int error = errno;
        struct stat link {};
        // ELOOP can also come from too many links in the directories of the path, so lstat
        // confirms that the last name itself is a link.
        const bool isLink = error == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        return isLink ? why->failOn(kRecoveryIsLink, path) : why->failOn(kRecoverySystemError, path, error);
    }
    struct stat info {};
    // Asks the descriptor, not the path: the answer is about the very file the caller will use.
    // The errors below are recorded before close can change errno.
    if (::fstat(fd, &info) != 0) {
        why->failOn(kRecoverySystemError, path, errno);
    } else if (!S_ISREG(info.st_mode)) {
        why->failOn(kRecoveryNotRegular, path);
    } else if (info.st_uid != ::geteuid()) {
        why->failOn(kRecoveryOtherUser, path);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

int replaceRecoveryFile(const std::string& path, const void* data, std::size_t size, Outcome* why) {
    // Beside the target, so that the rename stays within one file system. The name keeps the stem,
    // which lets findStaleRecoveries find and remove a leftover.
    const std::string temporary = path + ".tmp";
    // Left by a write of this run cut short; O_EXCL then makes a new file
    // even where a link was put in its place.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return why->failOn(kRecoverySystemError, temporary, errno);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return why->failOn(kRecoverySystemError, temporary, errno);
    // Exactly 0600, whatever the umask took away.
    const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, data, size) == 0 && ::fsync(fd) == 0;
    // Saved before close, which may set errno itself.
    const int writeError = errno;
    // close stands first in the condition so that it runs even when the writing failed.
    if (::close(fd) != 0 || !written) {
        why->failOn(kRecoverySystemError, temporary, written ? errno : writeError);
        ::unlink(temporary.c_str());
        return -1;
    }
    // Up to here `path` still has its old contents, and a failure only costs the temporary file.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        why->failOn(kRecoverySystemError, path, errno);
        ::unlink(temporary.c_str());
        return -1;
    }
    syncDirectoryOf(path);
    return 0;
}

int writeOriginalName(const RecoveryFiles& files, const std::string& name, Outcome* why) {
    return replaceRecoveryFile(files.originalName(), name.data(), name.size(), why);
}

int readOriginalName(const RecoveryFiles& files, std::string& name, Outcome* why) {
    name.clear();
    const std::string path = files.originalName();
    struct stat link {};
    // lstat sees a dangling link as present, so it goes on to openRecoveryFile and is refused
    // there. Other errors also go on, and the open reports them.
    if (::lstat(path.c_str(), &link) != 0 && errno == ENOENT) return 0;
    const int fd = openRecoveryFile(path, O_RDONLY, why);
    if (fd < 0) return -1;
    // One byte more than a path may have tells a longer one; a longer file
    // is not read at all.
    struct stat info {};
    char buffer[PATH_MAX];
    std::size_t size = 0;
    int error = ::fstat(fd, &info) != 0 ? errno : 0;
    // Stops at the end of the file, on an error or with a full buffer; the last happens when the
    // file grew after fstat.
    while (error == 0 && info.st_size < off_t(sizeof buffer) && size < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + size, sizeof buffer - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (error != 0) return why->failOn(kRecoverySystemError, path, error);
    // PATH_MAX counts the closing NUL: were it 4096, a text of 4095 bytes would pass and one of
    // 4096 would not.
    if (info.st_size >= off_t(sizeof buffer) || size == sizeof buffer) return why->failOn(kRecoveryNameTooLong, path);
    const std::string text(buffer, size);
    // Empty text is allowed and stands for a document never saved. A NUL inside would cut the name
    // short wherever it is used as a C string.
    if (!text.empty() && (text[0] != '/' || text.find('\0') != std::string::npos)) {
        return why->failOn(kRecoveryNameNotAbsolute, path);
    }
    // Set only after the checks, so `name` stays empty on every failure.
    name = text;
    return 0;
}

// Leaves the .lock and .kept files, which discardStaleRecovery removes in its own steps.
void removeRecoveryDocument(const RecoveryFiles& files) {
    ::unlink(files.document().c_str());
    ::unlink(files.sceneDocument().c_str());
    ::unlink(files.originalName().c_str());
}
