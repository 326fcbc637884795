// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/new_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Symbolic links followed before a name counts as a loop, as the kernel does.
constexpr int kMaxLinkHops = 40;
// Names tried for a temporary file before giving up.
constexpr int kTemporaryAttempts = 64;
// Every temporary file's name starts so, followed by its process's id.
constexpr char kTemporaryPrefix[] = ".zorvalit-";

// The process that named `name`, if it is one of our temporary names; else 0.
long writerOf(const char* name) {
    const std::size_t prefixLength = std::strlen(kTemporaryPrefix);
    if (std::strncmp(name, kTemporaryPrefix, prefixLength) != 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(name + prefixLength, &end, 10);
    // ".zorvalit-123-abc" gives 123. A kept copy, ".zorvalit-in-place-...", has no digits after
    // the prefix and gives 0, so the cleanup never takes it for a temporary file. Zero and
    // negative numbers are refused because kill would take them for process groups.
    if (end == name + prefixLength || *end != '-' || pid <= 0) return 0;
    return pid;
}

// Empties the folder `name` in `parent` of everything but folders, without
// following a link, then removes it (which fails while a folder is left).
void removeLeftFolder(int parent, const char* name) {
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* listing = ::fdopendir(fd);
    // On success the listing owns the descriptor and closedir closes it; only after a failure must
    // it be closed here.
    if (listing == nullptr) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        struct stat info {};
        // The entry itself is examined, so a link to a folder is unlinked as a link. "." and ".."
        // are folders and are passed over.
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode)) {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(listing);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int resolveSaveTarget(const char* name, SaveTarget& target) {
    std::string path = name;
    // One round more than the links allowed: the last one looks at what the 40th link leads to.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (::lstat(path.c_str(), &target.info) != 0) {
            // Only a missing name is a target still to be created; other errors, such as a folder
            // that may not be searched, end the save.
            if (errno != ENOENT) return -1;
            target.path = path;
            target.exists = false;
            return 0;
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.path = path;
            target.exists = true;
            return 0;
        }
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n < 0) return -1;
        // readlink cuts a long target without an error, so a full buffer may hold only part of it.
        if (n == ssize_t(sizeof link)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const std::string linked(link, static_cast<std::size_t>(n));
        // A relative link counts from the folder that holds it: "/a/b" pointing to "c" leads to
        // "/a/c".
        path = linked[0] == '/' ? linked : directoryOf(path) + "/" + linked;
    }
    errno = ELOOP;
    return -1;
}

std::string temporaryName(const std::string& directory) {
    static std::atomic<std::uint64_t> sequence{0};
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Time and process id vary the seed between processes; the sequence number added below keeps
    // calls apart that read the same time.
    const std::uint64_t seed = std::uint64_t(now.tv_nsec) ^ (std::uint64_t(now.tv_sec) << 30) ^
                               (std::uint64_t(::getpid()) << 20);
    // splitmix64: a different, well-spread suffix for every call
    std::uint64_t z = seed + ++sequence * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    std::string name = directory + "/" + kTemporaryPrefix + std::to_string(::getpid()) + "-";
    // Takes eight base-62 digits of z, the lowest first.
    for (int i = 0; i < 8; ++i, z /= 62) name += kDigits[z % 62];
    return name;
}

void removeLeftTemporaries(const std::string& directory) {
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        const long pid = writerOf(entry->d_name);
        if (pid == 0 || pid == long(::getpid())) continue;
        // Signal 0 only asks whether the process exists. EPERM means it runs under another user,
        // so nothing but ESRCH lets its files be removed.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        // Linux answers EISDIR when a folder is unlinked as a file, which is how an export's
        // folder is told apart.
        if (::unlinkat(::dirfd(listing), entry->d_name, 0) != 0 && errno == EISDIR) {
            removeLeftFolder(::dirfd(listing), entry->d_name);
        }
    }
    ::closedir(listing);
}

int openNewFile(const std::string& directory, mode_t mode, NewFile& file) {
    file.name.clear();
    // Readable too: a video's writer reads its file back to move the index to the front.
    file.fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (file.fd >= 0) return 0;
    // EISDIR: a kernel without O_TMPFILE; EOPNOTSUPP: a file system without.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        file.name = temporaryName(directory);
        file.fd = ::open(file.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file.fd >= 0) return 0;
        // Only a name already taken is worth another try; any other error would meet the next name
        // too.
        if (errno != EEXIST) break;
    }
    file.name.clear();
    return -1;
}

// Also works after putInPlace failed: the descriptor may be -1 by then, while the name still leads
// to the file to remove. The calls here can change errno, so save it beforehand.
void discardNewFile(NewFile& file) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
    if (!file.name.empty()) ::unlink(file.name.c_str());
}

int putInPlace(NewFile& file, const std::string& directory, const std::string& path) {
    // linkat gives an unnamed file a name through its /proc entry but cannot replace an existing
    // file, hence the temporary name first and the rename after it. A file that was named from the
    // start skips this.
    if (file.name.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
        for (int attempt = 0; attempt < kTemporaryAttempts && file.name.empty(); ++attempt) {
            const std::string name = temporaryName(directory);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                file.name = name;
            } else if (errno != EEXIST) {
                return -1;
            }
        }
        if (file.name.empty()) {
            errno = EEXIST;
            return -1;
        }
    }
    // close can report a write that failed late, so it is checked before the old file is replaced.
    // The descriptor is forgotten even then, because Linux has already released it and a second
    // close could hit a file opened since.
    if (::close(file.fd) != 0) {
        file.fd = -1;
        return -1;
    }
    file.fd = -1;
    // The rename swaps the files in one step, so `path` names either the old contents or the
    // complete new ones. If it fails, `file.name` stays set for discardNewFile.
    return ::rename(file.name.c_str(), path.c_str());
}

void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
