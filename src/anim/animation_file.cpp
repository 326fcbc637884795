// SPDX-License-Identifier: GPL-3.0-or-later
// The animation file: a little-endian int32 frame count, then one 233-byte
// record per frame. docs/animation-file.md describes the format for other
// tools; this file is its reference reader and writer. Putting a saved file
// on disk without risking the old one is anim/safe_replace.h's part.

#include "anim/file_io.h"
#include "anim/file_report.h"
#include "anim/frame_sequence.h"
#include "anim/safe_replace.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>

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

std::int32_t refuseTruncated(FileStatus* status, const char* name, std::uint64_t complete,
                             std::int32_t announced) {
    return reportFailure(status, kFileTruncated,
                         std::string(name) + ": file ends after " + std::to_string(complete) + " of " +
                             std::to_string(announced) + " frames");
}

}  // namespace

std::int32_t FrameSequence::load(const char* name, FileStatus* status) {
    if (name == nullptr || *name == '\0') return reportFailure(status, kFileNameEmpty, "no file name given");

    // Read-only, so that a file that may not be written still loads; without
    // blocking, so that a FIFO is refused below instead of waiting for a writer.
    Descriptor file(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return reportSystemError(status, kFileCannotOpen, name, errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return reportSystemError(status, kFileReadFailed, name, errno);
    if (S_ISDIR(info.st_mode)) return reportSystemError(status, kFileNotRegular, name, EISDIR);
    if (!S_ISREG(info.st_mode)) return reportFailure(status, kFileNotRegular, std::string(name) + ": not a regular file");

    unsigned char header[kHeaderSize];
    const ssize_t headerRead = readFully(file.fd, header, kHeaderSize);
    if (headerRead < 0) return reportSystemError(status, kFileReadFailed, name, errno);
    if (static_cast<std::size_t>(headerRead) < kHeaderSize) {
        return reportFailure(status, kFileTruncated, std::string(name) + ": file ends before its frame count");
    }
    std::int32_t announced;
    decode(header, announced);
    if (announced <= 0) return reportSuccess(status);

    // The length is checked against the count before any frame storage is
    // made, so a count far beyond the data costs nothing. Bytes after the
    // last record are not read.
    const std::uint64_t wanted = std::uint64_t(announced) * kRecordSize;
    const std::uint64_t available =
        info.st_size > off_t(kHeaderSize) ? std::uint64_t(info.st_size) - kHeaderSize : 0;
    if (available < wanted) return refuseTruncated(status, name, available / kRecordSize, announced);

    std::unique_ptr<unsigned char[]> records(new unsigned char[wanted]);
    const ssize_t got = readFully(file.fd, records.get(), wanted);
    if (got < 0) return reportSystemError(status, kFileReadFailed, name, errno);
    // The file shrank since fstat.
    if (std::uint64_t(got) < wanted) return refuseTruncated(status, name, std::uint64_t(got) / kRecordSize, announced);

    const std::size_t held = frames.size();
    frames.reserve(held + static_cast<std::size_t>(announced));
    for (std::int32_t k = 0; k < announced; ++k) {
        frames.emplace_back();
        if (!readRecord(records.get() + std::size_t(k) * kRecordSize, frames.back())) {
            frames.resize(held);
            return reportFailure(status, kFileNotFinite,
                                 std::string(name) + ": frame " + std::to_string(k) +
                                     " holds a value that is not a finite number");
        }
    }
    // The frame that was last was prepared to hold its pose; it now has a
    // successor to move to.
    if (preparedFrame_ == static_cast<std::int32_t>(held) - 1) forgetPreparation();
    return reportSuccess(status);
}

std::int32_t FrameSequence::save(const char* name, FileStatus* status) const {
    if (name == nullptr || *name == '\0') return reportFailure(status, kFileNameEmpty, "no file name given");

    // The whole file is built in memory and written with one call.
    const std::size_t size = kHeaderSize + frames.size() * kRecordSize;
    std::unique_ptr<unsigned char[]> image(new unsigned char[size]);
    encode(image.get(), count());
    for (std::size_t k = 0; k < frames.size(); ++k) writeRecord(frames[k], image.get() + kHeaderSize + k * kRecordSize);

    return safeReplaceFile(name, image.get(), size, status);
}
