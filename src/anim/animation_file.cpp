// The animation file: a little-endian int32 frame count, then one 233-byte
// record per frame. docs/animation-file.md describes the format for other
// tools; this file is its reference reader and writer.

#include "anim/frame_sequence.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kHeaderSize = 4;            // int32 frame count
constexpr std::size_t kRecordSize = 233;
constexpr std::size_t kIntervalOffset = 0;        // int32, milliseconds
constexpr std::size_t kFrequencyOffset = 4;       // int32
constexpr std::size_t kEasingOffset = 8;          // uint8
constexpr std::size_t kLimbsOffset = 9;           // 14 limb blocks, in LimbId order
constexpr std::size_t kLimbBlockSize = 16;
constexpr std::size_t kAngleXYOffset = 0;         // float32 fields of a limb block
constexpr std::size_t kAngleYZOffset = 4;
constexpr std::size_t kAngleZXOffset = 8;
constexpr std::size_t kLengthOffset = 12;

static_assert(kLimbsOffset + kLimbCount * kLimbBlockSize == kRecordSize,
              "the limb blocks fill the record");

// Symbolic links followed before a name counts as a loop, as the kernel does.
constexpr int kMaxLinkHops = 40;
// Names tried for a temporary file before giving up.
constexpr int kTemporaryAttempts = 64;

// Every stored field of a frame with its offset in the record, in file order.
// The reader and the writer both walk this one list, so they cannot disagree.
template <typename FrameT, typename Visit>
void forEachStoredField(FrameT& frame, Visit&& visit) {
    visit(kIntervalOffset, frame.interval);
    visit(kFrequencyOffset, frame.frequency);
    visit(kEasingOffset, frame.easing);
    for (int j = 0; j < kLimbCount; ++j) {
        auto& limb = frame.limbs[j];
        const std::size_t block = kLimbsOffset + j * kLimbBlockSize;
        visit(block + kAngleXYOffset, limb.angleXY);
        visit(block + kAngleYZOffset, limb.angleYZ);
        visit(block + kAngleZXOffset, limb.angleZX);
        visit(block + kLengthOffset, limb.length);
    }
}

std::uint32_t decodeU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void encodeU32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

void decode(const unsigned char* p, std::int32_t& v) { v = static_cast<std::int32_t>(decodeU32(p)); }
void decode(const unsigned char* p, std::uint8_t& v) { v = *p; }
void decode(const unsigned char* p, float& v) {
    const std::uint32_t bits = decodeU32(p);
    std::memcpy(&v, &bits, sizeof v);
}

void encode(unsigned char* p, std::int32_t v) { encodeU32(p, static_cast<std::uint32_t>(v)); }
void encode(unsigned char* p, std::uint8_t v) { *p = v; }
void encode(unsigned char* p, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    encodeU32(p, bits);
}

bool isFinite(std::int32_t) { return true; }
bool isFinite(std::uint8_t) { return true; }
bool isFinite(float v) { return std::isfinite(v); }

// Fills `frame` from one record; false when an angle or a length is NaN or
// infinite (the fields are read all the same).
bool readRecord(const unsigned char* record, Frame& frame) {
    bool finite = true;
    forEachStoredField(frame, [&](std::size_t offset, auto& field) {
        decode(record + offset, field);
        finite &= isFinite(field);
    });
    return finite;
}

void writeRecord(const Frame& frame, unsigned char* record) {
    forEachStoredField(frame, [&](std::size_t offset, const auto& field) { encode(record + offset, field); });
}

std::int32_t fail(FileStatus* status, int code, std::string reason) {
    if (status) {
        status->code = code;
        status->reason = std::move(reason);
    }
    return -1;
}

std::int32_t failErrno(FileStatus* status, int code, const char* name, int error) {
    return fail(status, code, std::string(name) + ": " + std::strerror(error));
}

std::int32_t succeed(FileStatus* status) {
    if (status) {
        status->code = kFileOk;
        status->reason.clear();
    }
    return 0;
}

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
ssize_t readFully(int fd, unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Writes all `size` bytes at `offset`; 0, or -1 with errno set (a write that
// makes no progress reports ENOSPC).
int writeFully(int fd, const unsigned char* data, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) {
            errno = ENOSPC;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::int32_t refuseTruncated(FileStatus* status, const char* name, std::uint64_t complete,
                             std::int32_t announced) {
    return fail(status, kFileTruncated,
                std::string(name) + ": file ends after " + std::to_string(complete) + " of " +
                    std::to_string(announced) + " frames");
}

// The directory part of a path, "." for a bare name.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Where a save really goes: `name` with every symbolic link followed, so the
// file a link points to is replaced, not the link. A dangling link resolves to
// the missing file it names.
struct SaveTarget {
    std::string path;
    bool exists = false;
    struct stat info {};
};

int resolveSaveTarget(const char* name, SaveTarget& target) {
    std::string path = name;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        if (::lstat(path.c_str(), &target.info) != 0) {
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
        if (n == ssize_t(sizeof link)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const std::string linked(link, static_cast<std::size_t>(n));
        path = linked[0] == '/' ? linked : directoryOf(path) + "/" + linked;
    }
    errno = ELOOP;
    return -1;
}

// Creates a new file next to `path` with a name no other file has. Existing
// files get owner-only access until their permissions are copied; new files
// get 0666 less the umask, as any newly created file does.
int createTemporary(const std::string& path, bool replacing, std::string& temporary) {
    static std::atomic<std::uint64_t> sequence{0};
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::uint64_t seed = std::uint64_t(now.tv_nsec) ^ (std::uint64_t(now.tv_sec) << 30) ^
                               (std::uint64_t(::getpid()) << 20);
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        // splitmix64: a different, well-spread suffix for every attempt
        std::uint64_t z = seed + ++sequence * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        temporary = path + ".tmp";
        for (int i = 0; i < 8; ++i, z /= 62) temporary += kDigits[z % 62];
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              replacing ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Flushes the directory so that a rename in it survives a crash. A failure
// here cannot undo the save, which is complete, so it is not reported.
void syncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class Replace { kDone, kFailed, kWriteInPlace };

// Writes the image to a temporary file beside the target and renames it over
// the target. Everything that fails before the rename removes the temporary
// file and leaves the target untouched. kWriteInPlace: the new file cannot
// take the old file's place faithfully (no file can be made in the directory,
// or its owner cannot be kept), so the caller writes into the old file.
Replace replaceByRename(const char* name, const SaveTarget& target, const unsigned char* image,
                        std::size_t size, FileStatus* status) {
    std::string temporary;
    Descriptor file(createTemporary(target.path, target.exists, temporary));
    if (file.fd < 0) {
        const int error = errno;
        if (target.exists && (error == EACCES || error == EPERM || error == EROFS)) return Replace::kWriteInPlace;
        failErrno(status, kFileCannotOpen, name, error);
        return Replace::kFailed;
    }
    auto discard = [&](int error) {
        if (file.fd >= 0) file.closeChecked();
        ::unlink(temporary.c_str());
        failErrno(status, kFileWriteFailed, name, error);
        return Replace::kFailed;
    };
    if (target.exists) {
        const struct stat& old = target.info;
        // chown clears set-id bits, so the mode is copied after it
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(file.fd, old.st_uid, old.st_gid) != 0) {
            file.closeChecked();
            ::unlink(temporary.c_str());
            return Replace::kWriteInPlace;
        }
        if (::fchmod(file.fd, old.st_mode & 07777) != 0) return discard(errno);
    }
    if (writeFully(file.fd, image, size, 0) != 0) return discard(errno);
    if (::fsync(file.fd) != 0) return discard(errno);
    if (file.closeChecked() != 0) return discard(errno);
    if (::rename(temporary.c_str(), target.path.c_str()) != 0) return discard(errno);
    syncDirectory(directoryOf(target.path));
    return Replace::kDone;
}

// Writes the image into the existing file itself, which keeps its identity:
// its other hard links, its owner and its place in a read-only directory.
// The old contents are read first; if writing the new ones fails, they are
// written back, so only a second failure while restoring damages the file.
// A file that may be written but not read is refused, as "w+b" refuses it:
// a failed write could not be undone.
std::int32_t writeInPlace(const char* name, const SaveTarget& target, const unsigned char* image,
                          std::size_t size, FileStatus* status) {
    Descriptor file(::open(target.path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.fd < 0) return failErrno(status, kFileCannotOpen, name, errno);

    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failErrno(status, kFileReadFailed, name, errno);
    std::unique_ptr<unsigned char[]> old(new unsigned char[static_cast<std::size_t>(info.st_size)]);
    const ssize_t oldSize = readFully(file.fd, old.get(), static_cast<std::size_t>(info.st_size));
    if (oldSize < 0) return failErrno(status, kFileReadFailed, name, errno);

    int error = 0;
    if (writeFully(file.fd, image, size, 0) != 0 || ::ftruncate(file.fd, static_cast<off_t>(size)) != 0 ||
        ::fsync(file.fd) != 0) {
        error = errno;
        if (writeFully(file.fd, old.get(), static_cast<std::size_t>(oldSize), 0) == 0) {
            if (::ftruncate(file.fd, oldSize) == 0) ::fsync(file.fd);
        }
    }
    if (file.closeChecked() != 0 && error == 0) error = errno;
    if (error != 0) return failErrno(status, kFileWriteFailed, name, error);
    return 0;
}

}  // namespace

std::int32_t FrameSequence::load(const char* name, FileStatus* status) {
    if (name == nullptr || *name == '\0') return fail(status, kFileNameEmpty, "no file name given");

    // Read-only, so that a file that may not be written still loads; without
    // blocking, so that a FIFO is refused below instead of waiting for a writer.
    Descriptor file(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return failErrno(status, kFileCannotOpen, name, errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return failErrno(status, kFileReadFailed, name, errno);
    if (S_ISDIR(info.st_mode)) return failErrno(status, kFileNotRegular, name, EISDIR);
    if (!S_ISREG(info.st_mode)) return fail(status, kFileNotRegular, std::string(name) + ": not a regular file");

    unsigned char header[kHeaderSize];
    const ssize_t headerRead = readFully(file.fd, header, kHeaderSize);
    if (headerRead < 0) return failErrno(status, kFileReadFailed, name, errno);
    if (static_cast<std::size_t>(headerRead) < kHeaderSize) {
        return fail(status, kFileTruncated, std::string(name) + ": file ends before its frame count");
    }
    std::int32_t announced;
    decode(header, announced);
    if (announced <= 0) return succeed(status);

    // The length is checked against the count before any frame storage is
    // made, so a count far beyond the data costs nothing. Bytes after the
    // last record are not read.
    const std::uint64_t wanted = std::uint64_t(announced) * kRecordSize;
    const std::uint64_t available =
        info.st_size > off_t(kHeaderSize) ? std::uint64_t(info.st_size) - kHeaderSize : 0;
    if (available < wanted) return refuseTruncated(status, name, available / kRecordSize, announced);

    std::unique_ptr<unsigned char[]> records(new unsigned char[wanted]);
    const ssize_t got = readFully(file.fd, records.get(), wanted);
    if (got < 0) return failErrno(status, kFileReadFailed, name, errno);
    // The file shrank since fstat.
    if (std::uint64_t(got) < wanted) return refuseTruncated(status, name, std::uint64_t(got) / kRecordSize, announced);

    const std::size_t held = frames.size();
    frames.reserve(held + static_cast<std::size_t>(announced));
    for (std::int32_t k = 0; k < announced; ++k) {
        frames.emplace_back();
        if (!readRecord(records.get() + std::size_t(k) * kRecordSize, frames.back())) {
            frames.resize(held);
            return fail(status, kFileNotFinite,
                        std::string(name) + ": frame " + std::to_string(k) +
                            " holds a value that is not a finite number");
        }
    }
    // The frame that was last was prepared to hold its pose; it now has a
    // successor to move to.
    if (preparedFrame_ == static_cast<std::int32_t>(held) - 1) forgetPreparation();
    return succeed(status);
}

std::int32_t FrameSequence::save(const char* name, FileStatus* status) const {
    if (name == nullptr || *name == '\0') return fail(status, kFileNameEmpty, "no file name given");

    SaveTarget target;
    if (resolveSaveTarget(name, target) != 0) return failErrno(status, kFileCannotOpen, name, errno);
    if (target.exists) {
        if (S_ISDIR(target.info.st_mode)) return failErrno(status, kFileNotRegular, name, EISDIR);
        if (!S_ISREG(target.info.st_mode)) {
            return fail(status, kFileNotRegular, std::string(name) + ": not a regular file");
        }
        // A file its owner protected from writing stays as it is, even where
        // the directory would allow replacing it.
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
            return failErrno(status, kFileCannotOpen, name, errno);
        }
    }

    // The whole file is built in memory and written with one call.
    const std::size_t size = kHeaderSize + frames.size() * kRecordSize;
    std::unique_ptr<unsigned char[]> image(new unsigned char[size]);
    encode(image.get(), count());
    for (std::size_t k = 0; k < frames.size(); ++k) writeRecord(frames[k], image.get() + kHeaderSize + k * kRecordSize);

    // A file with other hard links is written in place, so every name sees
    // the new contents.
    if (!target.exists || target.info.st_nlink <= 1) {
        switch (replaceByRename(name, target, image.get(), size, status)) {
            case Replace::kDone: return succeed(status);
            case Replace::kFailed: return -1;
            case Replace::kWriteInPlace: break;
        }
    }
    if (writeInPlace(name, target, image.get(), size, status) != 0) return -1;
    return succeed(status);
}
