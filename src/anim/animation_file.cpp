// SPDX-License-Identifier: GPL-3.0-or-later
// The animation file: a little-endian int32 frame count, then one 233-byte
// record per frame. docs/animation-file.md describes the format for other
// tools; this file is its reference reader and writer. Putting a saved file
// on disk without risking the old one is storage/safe_replace.h's part.

#include "anim/animation_bytes.h"
#include "anim/frame_sequence.h"
#include "pose/float_bits.h"
#include "pose/frame.h"
#include "pose/orientation_builder.h"
#include "storage/file_io.h"
#include "storage/file_report.h"
#include "storage/file_to_read.h"
#include "storage/fresh_storage.h"
#include "storage/parallel_ranges.h"
#include "storage/safe_replace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
void decode(const unsigned char* p, float& v) { v = floatOf(decodeU32(p)); }

void encode(unsigned char* p, std::int32_t v) { encodeU32(p, static_cast<std::uint32_t>(v)); }
void encode(unsigned char* p, std::uint8_t v) { *p = v; }
void encode(unsigned char* p, float v) { encodeU32(p, bitsOf(v)); }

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

// The file's bytes for safeReplaceFile, a block at a time: the count, then
// as many whole records as fit, so no record is split between blocks.
struct FileEncoder {
    const FrameList* frames;
    std::size_t next = 0;  // the first frame not yet encoded
    bool countDone = false;

    static std::size_t fill(void* context, unsigned char* block, std::size_t capacity);
};

static_assert(kReplaceBlockSize >= kHeaderSize + kRecordSize, "a block holds the count and a record");

std::size_t FileEncoder::fill(void* context, unsigned char* block, std::size_t capacity) {
    FileEncoder& encoder = *static_cast<FileEncoder*>(context);
    std::size_t used = 0;
    if (!encoder.countDone) {
        encode(block, static_cast<std::int32_t>(encoder.frames->size()));
        used = kHeaderSize;
        encoder.countDone = true;
    }
    const std::size_t fit = (capacity - used) / kRecordSize;
    const std::size_t last = std::min(encoder.frames->size(), encoder.next + fit);
    for (; encoder.next < last; ++encoder.next, used += kRecordSize) {
        writeRecord((*encoder.frames)[encoder.next], block + used);
    }
    return used;
}

std::int32_t refuseTruncated(Outcome* status, const char* name, std::uint64_t complete,
                             std::int32_t announced) {
    return reportFrames(status, kFileTruncated, name, static_cast<std::int64_t>(complete), announced);
}

std::int32_t refuseNotFinite(Outcome* status, const char* name, std::uint64_t frame) {
    return reportFrames(status, kFileNotFinite, name, static_cast<std::int64_t>(frame), 0);
}

std::int32_t refuseNoMemory(Outcome* status, const char* name, std::int32_t announced) {
    return reportFrames(status, kFileNoMemory, name, 0, announced);
}

std::int32_t refuseCancelled(Outcome* status, const char* name) {
    return reportFailure(status, kFileLoadCancelled, name);
}

// Makes room for `count` frames; false, with `storage` as it was, when the
// memory cannot be had. The one place the loader meets an exception: the
// library's way of saying so.
bool reserveFrames(FrameList& storage, std::size_t count) {
    try {
        storage.reserve(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Each range of a load checks and decodes this many records at a time (about
// 233 KiB).
constexpr std::size_t kRecordsPerBlock = 1024;

// True when every angle and length of the record is a finite number: the 56
// float32 fields follow each other from the first limb block to the end.
bool recordIsFinite(const unsigned char* record) {
    // An exponent of all ones, and only that, carries into bit 31 when one
    // is added to it. Or-ed without an early exit, so that the compiler
    // checks several values at once.
    constexpr std::uint32_t kExponent = 0x7F800000u;
    std::uint32_t carries = 0;
    for (std::size_t offset = kLimbsOffset; offset < kRecordSize; offset += 4) {
        carries |= (decodeU32(record + offset) & kExponent) + 0x00800000u;
    }
    return (carries >> 31) == 0;
}

// The first record a pass over the file could not take, and why. Ranges of
// records are read at once, each noting what it met; the lowest record wins,
// so the outcome is the one a reading from the start would have.
struct RecordPass {
    static constexpr std::size_t kNoFault = std::size_t(-1);

    RecordPass(int fd, Frame* frames, const std::int32_t (*parents)[kLimbCount])
        : fd(fd), frames(frames), parents(parents) {}

    int fd;
    Frame* frames;  // the records' frames to fill; nullptr to check only
    const std::int32_t (*parents)[kLimbCount];
    std::size_t base = 0;  // the step's first record: ranges count from it
    std::mutex lock;
    std::size_t faultRecord = kNoFault;
    int faultCode = kOk;
    int faultErrno = 0;

    void note(std::size_t record, int code, int error = 0) {
        std::lock_guard<std::mutex> hold(lock);
        if (record >= faultRecord) return;
        faultRecord = record;
        faultCode = code;
        faultErrno = error;
    }
    std::int32_t report(Outcome* status, const char* name, std::int32_t announced) const {
        if (faultCode == kFileReadFailed) return reportSystemError(status, kFileReadFailed, name, faultErrno);
        if (faultCode == kFileTruncated) return refuseTruncated(status, name, faultRecord, announced);
        if (faultCode == kFileNotFinite) return refuseNotFinite(status, name, faultRecord);
        return refuseNoMemory(status, name, announced);
    }
};

// Records [begin, end) of the file, read a block at a time: checked, or
// decoded into their frames, each with its hierarchy (when given) and then
// its orientations. Stops at the first record it cannot take.
void passOverRecords(void* context, std::size_t first, std::size_t last) {
    RecordPass& pass = *static_cast<RecordPass*>(context);
    const std::size_t begin = pass.base + first;
    const std::size_t end = pass.base + last;
    const std::size_t blockRecords = std::min(end - begin, kRecordsPerBlock);
    std::unique_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[blockRecords * kRecordSize]);
    if (!block) return pass.note(begin, kFileNoMemory);
    OrientationBuilder orientations;
    for (std::size_t done = begin; done < end;) {
        const std::size_t n = std::min(blockRecords, end - done);
        const ssize_t got = readFullyAt(pass.fd, block.get(), n * kRecordSize, off_t(kHeaderSize + done * kRecordSize));
        if (got < 0) return pass.note(done, kFileReadFailed, errno);
        const std::size_t whole = std::size_t(got) / kRecordSize;
        for (std::size_t r = 0; r < whole; ++r) {
            const unsigned char* record = block.get() + r * kRecordSize;
            if (pass.frames == nullptr) {
                if (!recordIsFinite(record)) return pass.note(done + r, kFileNotFinite);
                continue;
            }
            Frame& frame = pass.frames[done + r];
            if (!readRecord(record, frame)) return pass.note(done + r, kFileNotFinite);
            if (pass.parents != nullptr) {
                linkHierarchy(frame, *pass.parents);
                orientations.build(frame);
            }
        }
        // The file shrank since fstat.
        if (whole < n) return pass.note(done + whole, kFileTruncated);
        done += n;
    }
}

// About a millisecond of reading and decoding for one thread.
constexpr std::size_t kRecordsPerThread = 4096;
// A pass takes this many records (30 MB of the file) at a time, in ranges on
// a few threads, and tells its progress after each such step: 10 ms of work
// from memory, a few tenths of a second from a slow disk or into fresh pages.
// Each step starts its threads anew: smaller steps would cost more.
constexpr std::size_t kRecordsPerStep = std::size_t(32) * kRecordsPerThread;

// Tells `progress` that `done` of `total` steps are done; false when it
// asks to stop.
bool goOn(const LoadProgress& progress, std::size_t done, std::size_t total) {
    return progress.report == nullptr ||
           progress.report(progress.context, std::int64_t(done), std::int64_t(total)) == kLoadGoOn;
}

}  // namespace

void (*betweenLoadPasses)(const char* name) = nullptr;

std::int32_t FrameSequence::load(const char* name, Outcome* status) {
    const std::size_t held = frames.size();
    const std::int32_t read = readFrames(name, status, false, LoadProgress{});
    if (read < 0 && frames.size() > held) {
        for (std::size_t k = held; k < frames.size(); ++k) intervalSum_ -= frames[k].interval;
        frames.resize(held);
    }
    return read < 0 ? -1 : 0;
}

std::int32_t FrameSequence::loadReplacing(const char* name, Outcome* status, const LoadProgress& progress) {
    return replaced(readFrames(name, status, true, progress));
}

std::int32_t FrameSequence::loadReplacingOpen(int fd, const char* name, Outcome* status) {
    const std::int32_t read = readOpenFrames(fd, name, status, true, LoadProgress{});
    // The caller's descriptor goes on; the shared lock of the read does not.
    lockWholeFile(fd, LOCK_UN);
    return replaced(read);
}

std::int32_t FrameSequence::replaced(std::int32_t read) {
    if (read < 0) return -1;
    if (read > 0) {
        // As a freshly made sequence's: no transition is prepared.
        blendFrame = Frame{};
        for (int i = 0; i < kLimbCount; ++i) blendFrame.limbs[i].parent = kLimbParents[i];
    }
    return read;
}

std::int32_t FrameSequence::readFrames(const char* name, Outcome* status, bool replacing,
                                       const LoadProgress& progress) {
    if (name == nullptr || *name == '\0') return reportFailure(status, kFileNameEmpty, nullptr);

    // Read-only, so that a file that may not be written still loads; without
    // blocking, so that a FIFO is refused below instead of waiting for a writer.
    Descriptor file(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return reportSystemError(status, kFileCannotOpen, name, errno);
    return readOpenFrames(file.fd, name, status, replacing, progress);
}

// The storage for the frames is taken first, so that a file they do not fit
// in memory for is refused before it is read. Pass 1 then reads the whole
// file and checks it: its length, every value. Only then are frames written,
// in pass 2, which reads the same open file again. A replacement reads into
// the storage of its own and takes it over at the end; an appending load
// reads into the frames after those held. Each pass takes a step of records
// at a time, in ranges on a few threads at once, and tells the progress
// after each step. Should the file change between the passes (another
// program writing it in place), pass 2 meets it shorter or with a value that
// is not finite; it then keeps the frames it read whole, each decoded from
// one record, and gives the reason. Other changed bytes decode to valid
// frames of the file as it is now.
std::int32_t FrameSequence::readOpenFrames(int fd, const char* name, Outcome* status, bool replacing,
                                           const LoadProgress& progress) {
    struct stat info {};
    if (checkFileToRead(fd, name, &info, status) != 0) return -1;

    unsigned char header[kHeaderSize];
    const ssize_t headerRead = readFullyAt(fd, header, kHeaderSize, 0);
    if (headerRead < 0) return reportSystemError(status, kFileReadFailed, name, errno);
    if (static_cast<std::size_t>(headerRead) < kHeaderSize) {
        return reportFrames(status, kFileTruncated, name, 0, 0);
    }
    std::int32_t announced;
    decode(header, announced);
    if (announced <= 0) {
        reportSuccess(status);
        return 0;
    }

    // The length is checked against the count before any storage is made, so
    // a count far beyond the data costs nothing. Bytes after the last record
    // are not read.
    const std::uint64_t wanted = std::uint64_t(announced) * kRecordSize;
    const std::uint64_t available =
        info.st_size > off_t(kHeaderSize) ? std::uint64_t(info.st_size) - kHeaderSize : 0;
    if (available < wanted) return refuseTruncated(status, name, available / kRecordSize, announced);

    // The storage before the file is read: a file of 2^31 - 1 frames, 500 GB
    // and as long as its count says, is refused at once instead of after
    // minutes of reading.
    const std::size_t total = static_cast<std::size_t>(announced);
    const std::size_t first = replacing ? 0 : frames.size();
    FrameList fresh;
    FrameList& into = replacing ? fresh : frames;
    const Frame* const before = into.data();
    if (!reserveFrames(into, first + total)) return refuseNoMemory(status, name, announced);
    const bool freshStorage = into.data() != before;
    Frame* const data = into.data();
    const std::size_t steps = 2 * total;

    RecordPass check(fd, nullptr, nullptr);
    for (std::size_t begin = 0; begin < total; begin += kRecordsPerStep) {
        const std::size_t n = std::min(kRecordsPerStep, total - begin);
        check.base = begin;
        forEachRange(n, kRecordsPerThread, kMaxRangeThreads, passOverRecords, &check);
        if (check.faultRecord != RecordPass::kNoFault) return check.report(status, name, announced);
        if (!goOn(progress, begin + n, steps)) return refuseCancelled(status, name);
    }

    if (betweenLoadPasses != nullptr) betweenLoadPasses(name);

    // Pass 2 reads the same open file again, straight into the frames, a step
    // at a time: the step's fresh pages mapped in, its frames made, then
    // decoded. A file changed since pass 1 keeps the frames before the first
    // record that no longer reads whole and finite.
    RecordPass decode(fd, data + first, replacing ? &kLimbParents : nullptr);
    bool cancelled = false;
    for (std::size_t begin = 0; begin < total && !cancelled; begin += kRecordsPerStep) {
        const std::size_t n = std::min(kRecordsPerStep, total - begin);
        if (freshStorage) mapInForWriting(data + first + begin, n * sizeof(Frame));
        into.resize(first + begin + n);
        decode.base = begin;
        forEachRange(n, kRecordsPerThread, kMaxRangeThreads, passOverRecords, &decode);
        if (decode.faultRecord != RecordPass::kNoFault) break;
        cancelled = !goOn(progress, total + begin + n, steps);
    }
    if (cancelled) {
        into.resize(first);
        return refuseCancelled(status, name);
    }
    const bool whole = decode.faultRecord == RecordPass::kNoFault;
    if (!whole) into.resize(first + decode.faultRecord);
    // From here on the document changes.
    if (replacing) {
        frames.swap(fresh);
        intervalSum_ = 0;
    }
    // The frame that was last was prepared to hold its pose; it now has a
    // successor to move to.
    if (replacing || preparedFrame_ == static_cast<std::int32_t>(first) - 1) forgetPreparation();
    for (std::size_t k = first; k < frames.size(); ++k) intervalSum_ += frames[k].interval;
    if (!whole) return decode.report(status, name, announced);
    reportSuccess(status);
    return announced;
}

std::int32_t FrameSequence::save(const char* name, Outcome* status) const {
    if (name == nullptr || *name == '\0') return reportFailure(status, kFileNameEmpty, nullptr);

    FileEncoder encoder{&frames};
    return safeReplaceFile(name, ByteSource{&FileEncoder::fill, &encoder}, status);
}

std::size_t animationFileSize(std::int32_t frames) { return kHeaderSize + std::size_t(frames) * kRecordSize; }

void encodeFrameCount(std::int32_t frames, unsigned char* out) { encode(out, frames); }

void encodeRecords(const FrameSequence& sequence, std::int32_t first, std::int32_t count, unsigned char* out) {
    for (std::int32_t i = first; i < first + count; ++i, out += kRecordSize) writeRecord(sequence.frameAt(i), out);
}

static_assert(kLimbsOffset == kTimingBytes && kRecordSize - kLimbsOffset == kLimbBlocksBytes,
              "a record is its timing, then its limb blocks");

void encodeTiming(const Frame& frame, unsigned char* out) {
    forEachStoredField(frame, [&](std::size_t offset, const auto& field) {
        if (offset < kLimbsOffset) encode(out + offset, field);
    });
}

void decodeTiming(const unsigned char* in, Frame& frame) {
    forEachStoredField(frame, [&](std::size_t offset, auto& field) {
        if (offset < kLimbsOffset) decode(in + offset, field);
    });
}

void encodeLimbBlocks(const Frame& frame, unsigned char* out) {
    forEachStoredField(frame, [&](std::size_t offset, const auto& field) {
        if (offset >= kLimbsOffset) encode(out + offset - kLimbsOffset, field);
    });
}

bool decodeLimbBlocks(const unsigned char* in, Frame& frame) {
    bool finite = true;
    forEachStoredField(frame, [&](std::size_t offset, auto& field) {
        if (offset < kLimbsOffset) return;
        decode(in + offset - kLimbsOffset, field);
        finite &= isFinite(field);
    });
    return finite;
}
