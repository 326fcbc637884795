// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/safe_replace.h"

#include "storage/file_io.h"
#include "storage/file_report.h"
#include "storage/in_place_copy.h"
#include "storage/new_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes written between two hints that the written part is not read again.
constexpr off_t kWrittenHintStep = off_t(8) << 20;

// Writes every byte of `source` from the start of the file through one
// reused block; 0 with `size` set to the bytes written, or -1 with errno set.
// The hint lets Linux start putting the written part on disk while later
// blocks are made, so the fsync at the end has less left to wait for.
int writeSource(int fd, ByteSource source, off_t& size, void (*afterBlock)(std::int64_t written) = nullptr) {
    std::unique_ptr<unsigned char[]> block(new unsigned char[kReplaceBlockSize]);
    size = 0;
    off_t hinted = 0;
    for (;;) {
        const std::size_t n = source.fill(source.context, block.get(), kReplaceBlockSize);
        if (n == 0) return 0;
        if (writeFully(fd, block.get(), n, size) != 0) return -1;
        size += static_cast<off_t>(n);
        if (afterBlock != nullptr) afterBlock(size);
        if (size - hinted >= kWrittenHintStep) {
            ::posix_fadvise(fd, hinted, size - hinted, POSIX_FADV_DONTNEED);
            hinted = size;
        }
    }
}

enum class Replace { kDone, kFailed, kWriteInPlace };

// Writes the source to a temporary file beside the target and renames it over
// the target. Everything that fails before the rename removes the temporary
// file and leaves the target untouched. kWriteInPlace: the new file cannot
// take the old file's place faithfully (no file can be made in the directory,
// or its owner cannot be kept), so the caller writes into the old file; that
// is decided before the source gives its first byte.
Replace replaceByRename(const char* name, const SaveTarget& target, ByteSource source, Outcome* status) {
    const std::string directory = directoryOf(target.path);
    NewFile file;
    // Existing files get owner-only access until their permissions are
    // copied; new files get 0666 less the umask, as any new file does.
    if (openNewFile(directory, target.exists ? 0600 : 0666, file) != 0) {
        const int error = errno;
        if (target.exists && (error == EACCES || error == EPERM || error == EROFS)) return Replace::kWriteInPlace;
        reportSystemError(status, kFileCannotOpen, name, error);
        return Replace::kFailed;
    }
    auto discard = [&](int error) {
        discardNewFile(file);
        reportSystemError(status, kFileWriteFailed, name, error);
        return Replace::kFailed;
    };
    if (target.exists) {
        const struct stat& old = target.info;
        // chown clears set-id bits, so the mode is copied after it
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(file.fd, old.st_uid, old.st_gid) != 0) {
            discardNewFile(file);
            return Replace::kWriteInPlace;
        }
        if (::fchmod(file.fd, old.st_mode & 07777) != 0) return discard(errno);
    }
    off_t size = 0;
    if (writeSource(file.fd, source, size) != 0) return discard(errno);
    if (::fsync(file.fd) != 0) return discard(errno);
    if (putInPlace(file, directory, target.path) != 0) return discard(errno);
    syncDirectory(directory);
    removeLeftTemporaries(directory);
    // The old file is gone, and with it any copy a cut-short in-place save
    // of it left.
    if (target.exists) removeKeptCopies(target.path, target.info);
    return Replace::kDone;
}

// Keeps `size` bytes of `bytes` under `copy`, complete or not at all, and on
// disk before the old file is touched; 0, or -1 with errno set.
int keepCopy(const std::string& copy, const unsigned char* bytes, std::size_t size) {
    const std::string directory = directoryOf(copy);
    NewFile file;
    if (openNewFile(directory, 0600, file) != 0) return -1;
    if (writeFully(file.fd, bytes, size, 0) != 0 || ::fsync(file.fd) != 0 || putInPlace(file, directory, copy) != 0) {
        const int error = errno;
        discardNewFile(file);
        errno = error;
        return -1;
    }
    syncDirectory(directory);
    return 0;
}

// Keeps the old contents where a kill cannot take them: in the recovery
// directory, else beside the file. 0 with `copy` naming the copy, or -1 with
// the reason, which names every place tried.
std::int32_t keepOldContents(const char* name, const SaveTarget& target, const struct stat& info,
                             const unsigned char* bytes, std::size_t size, std::string& copy, Outcome* status) {
    std::string tried[2];
    int errors[2] = {};
    int count = 0;
    for (const std::string& place : {inPlaceCopyPath(info), besideCopyPath(target.path, info)}) {
        if (place.empty()) continue;
        if (keepCopy(place, bytes, size) == 0) {
            copy = place;
            return 0;
        }
        tried[count] = place;
        errors[count++] = errno;
    }
    reportCopy(status, kFileWriteFailed, name, tried[0], errors[0]);
    if (status != nullptr && count == 2) {
        status->otherCopy = tried[1];
        status->otherError = errors[1];
    }
    return -1;
}

// Reads the copy an earlier, cut-short save of the file left: the contents
// from before that save. Only a regular file of this user or of the file's
// owner counts, never one through a link; 0, or -1 with the reason.
std::int32_t readKeptCopy(const char* name, const std::string& copy, const struct stat& target,
                          std::unique_ptr<unsigned char[]>& bytes, ssize_t& size, Outcome* status) {
    const auto refuse = [&](int fault, int error) {
        reportCopy(status, kFileSaveInterrupted, name, copy, error);
        if (status != nullptr) status->copyFault = fault;
        return -1;
    };
    Descriptor kept(::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (kept.fd < 0) return refuse(kCopyUnreadable, errno);
    struct stat info {};
    if (::fstat(kept.fd, &info) != 0) return refuse(kCopyUnreadable, errno);
    if (!S_ISREG(info.st_mode)) return refuse(kCopyNotRegular, 0);
    if (info.st_uid != ::geteuid() && info.st_uid != target.st_uid) return refuse(kCopyOtherUser, 0);
    bytes.reset(new unsigned char[static_cast<std::size_t>(info.st_size)]);
    size = readFully(kept.fd, bytes.get(), static_cast<std::size_t>(info.st_size));
    if (size < 0) return refuse(kCopyUnreadable, errno);
    return 0;
}

// Writes the source into the existing file itself, which keeps its identity:
// its other hard links, its owner and its place in a read-only directory.
// Loads wait for the exclusive lock held meanwhile, so none reads a mix of
// old and new bytes. The old contents are read whole into memory first; if
// writing the new ones fails, they are written back, so only a second
// failure while restoring damages the file. Against a kill, they are also
// kept in the in-place copy until the new ones are flushed: a copy left
// behind tells the next load that the file may be torn. Where no copy can be
// kept, nothing is written. A file whose earlier save was cut short has its
// copy already: those contents, not the maybe torn bytes of the file, are the
// old ones, and the copy stays as it is until this save is through. A file
// that may be written but not read is refused, as "w+b" refuses it: a failed
// write could not be undone.
std::int32_t writeInPlace(const char* name, const SaveTarget& target, ByteSource source, Outcome* status) {
    Descriptor file(::open(target.path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.fd < 0) return reportSystemError(status, kFileCannotOpen, name, errno);
    if (lockWholeFile(file.fd, LOCK_EX) != 0) return reportSystemError(status, kFileCannotOpen, name, errno);

    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return reportSystemError(status, kFileReadFailed, name, errno);
    std::unique_ptr<unsigned char[]> old;
    ssize_t oldSize = 0;
    std::string copy = keptCopyOf(target.path, info);
    if (!copy.empty()) {
        if (readKeptCopy(name, copy, info, old, oldSize, status) != 0) return -1;
    } else {
        old.reset(new unsigned char[static_cast<std::size_t>(info.st_size)]);
        oldSize = readFully(file.fd, old.get(), static_cast<std::size_t>(info.st_size));
        if (oldSize < 0) return reportSystemError(status, kFileReadFailed, name, errno);
        if (keepOldContents(name, target, info, old.get(), std::size_t(oldSize), copy, status) != 0) return -1;
    }

    int error = 0;
    bool intact = true;
    off_t size = 0;
    if (writeSource(file.fd, source, size, afterBlockWrittenInPlace) != 0 || ::ftruncate(file.fd, size) != 0 ||
        ::fsync(file.fd) != 0) {
        error = errno;
        intact = writeFully(file.fd, old.get(), static_cast<std::size_t>(oldSize), 0) == 0 &&
                 ::ftruncate(file.fd, oldSize) == 0 && ::fsync(file.fd) == 0;
    }
    // Removed while the lock is held, so no load sees the copy of a save
    // that went well.
    if (intact) removeKeptCopies(target.path, info);
    if (file.closeChecked() != 0 && error == 0) error = errno;
    if (error != 0) return reportSystemError(status, kFileWriteFailed, name, error);
    return 0;
}

}  // namespace

void (*afterBlockWrittenInPlace)(std::int64_t written) = nullptr;

std::int32_t safeReplaceFile(const char* name, ByteSource source, Outcome* status) {
    SaveTarget target;
    if (resolveSaveTarget(name, target) != 0) return reportSystemError(status, kFileCannotOpen, name, errno);
    if (target.exists) {
        if (S_ISDIR(target.info.st_mode)) return reportSystemError(status, kFileNotRegular, name, EISDIR);
        if (!S_ISREG(target.info.st_mode)) {
            return reportFailure(status, kFileNotRegular, name);
        }
        // A file its owner protected from writing stays as it is, even where
        // the directory would allow replacing it.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
            return reportSystemError(status, kFileCannotOpen, name, errno);
        }
    }

    // A file with other hard links is written in place, so every name sees
    // the new contents.
    if (!target.exists || target.info.st_nlink <= 1) {
        switch (replaceByRename(name, target, source, status)) {
            case Replace::kDone: return reportSuccess(status);
            case Replace::kFailed: return -1;
            case Replace::kWriteInPlace: break;
        }
    }
    if (writeInPlace(name, target, source, status) != 0) return -1;
    return reportSuccess(status);
}
