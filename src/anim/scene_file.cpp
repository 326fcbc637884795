// SPDX-License-Identifier: GPL-3.0-or-later
// The scene file: a header, the figures' names and colours, the frames'
// timing, each figure's poses in the animation file's limb block layout,
// then each figure's placements; little-endian throughout.

#include "anim/scene_file.h"

#include "anim/animation_bytes.h"
#include "pose/float_bits.h"
#include "pose/orientation_builder.h"
#include "storage/file_io.h"
#include "storage/file_report.h"
#include "storage/file_to_read.h"
#include "storage/safe_replace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <new>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr unsigned char kMagic[8] = {'Z', 'S', 'C', 'N', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kFigureCountOffset = 12;
constexpr std::size_t kFrameCountOffset = 16;
constexpr std::size_t kHeaderBytes = 20;
// A figure's entry: the name's length, the name, then red, green, blue.
constexpr std::size_t kEntryBytes = 1 + 3;
constexpr std::size_t kPlacementBytes = 16;
// What one frame of one figure takes: its limb blocks and its placement.
constexpr std::size_t kFigureFrameBytes = kLimbBlocksBytes + kPlacementBytes;
// The load reads the body this many bytes at a time and decodes this many
// figure-frames at a time, telling its progress after each: a few
// milliseconds of work from memory.
constexpr std::size_t kBytesPerStep = std::size_t(32) << 20;
constexpr std::size_t kFigureFramesPerStep = 16384;

std::uint32_t decodeU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void encodeU32(unsigned char* p, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(v >> (8 * k));
}

void encodePlacement(const Placement& placement, unsigned char* out) {
    encodeU32(out, bitsOf(placement.x));
    encodeU32(out + 4, bitsOf(placement.y));
    encodeU32(out + 8, bitsOf(placement.z));
    encodeU32(out + 12, bitsOf(placement.facing));
}

bool decodePlacement(const unsigned char* in, Placement& placement) {
    placement.x = floatOf(decodeU32(in));
    placement.y = floatOf(decodeU32(in + 4));
    placement.z = floatOf(decodeU32(in + 8));
    placement.facing = floatOf(decodeU32(in + 12));
    return std::isfinite(placement.x) && std::isfinite(placement.y) && std::isfinite(placement.z) &&
           std::isfinite(placement.facing);
}

std::int32_t refuse(Outcome* status, int code, const char* name, std::int64_t figure = 0,
                    std::int64_t frame = 0, std::int64_t frames = 0) {
    reportFrames(status, code, name, frame, frames);
    if (status) status->numbers[0] = figure;
    return -1;
}

// The figures' entries as the file has them, before their frames.
struct Entry {
    std::string name;
    Colour colour;
};

// Reads the entries that follow the header; their end in *end. Returns 0 or
// the refusal.
std::int32_t readEntries(int fd, const char* name, std::int32_t figures, std::vector<Entry>& entries,
                         std::uint64_t* end, Outcome* status) {
    // At most 64 entries of 259 bytes: small enough to read at once.
    std::vector<unsigned char> bytes(std::size_t(figures) * (kEntryBytes + kMaxFigureNameBytes));
    const ssize_t got = readFullyAt(fd, bytes.data(), bytes.size(), off_t(kHeaderBytes));
    if (got < 0) return reportSystemError(status, kFileReadFailed, name, errno);
    std::size_t at = 0;
    for (std::int32_t f = 0; f < figures; ++f) {
        if (at + 1 > std::size_t(got)) return refuse(status, kFileSceneTruncated, name);
        const std::size_t length = bytes[at];
        if (at + kEntryBytes + length > std::size_t(got)) return refuse(status, kFileSceneTruncated, name);
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(&bytes[at + 1]), length);
        entry.colour = {bytes[at + 1 + length], bytes[at + 2 + length], bytes[at + 3 + length]};
        at += kEntryBytes + length;
        if (entry.name.empty() || entry.name.find('/') != std::string::npos || !isUtf8(entry.name)) {
            return refuse(status, kFileFigureName, name, f);
        }
        for (const Entry& earlier : entries) {
            if (earlier.name == entry.name) return refuse(status, kFileFigureNameTaken, name, f);
        }
        entries.push_back(std::move(entry));
    }
    *end = kHeaderBytes + at;
    return 0;
}

// Every figure's frames and placements, in storage taken before the file's
// frames are read.
struct Storage {
    std::vector<FrameList> poses;
    std::vector<PlacementList> placements;
};

// False when the memory cannot be had; the library says so by an exception.
bool reserveFigures(Storage& storage, std::size_t figures, std::size_t frames) {
    try {
        storage.poses.resize(figures);
        storage.placements.resize(figures);
        for (std::size_t f = 0; f < figures; ++f) {
            storage.poses[f].reserve(frames);
            storage.placements[f].reserve(frames);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// How far a load has come, in steps: one per figure-frame read, one per
// figure-frame decoded, so reading and decoding share the bar evenly.
struct LoadSteps {
    const LoadProgress& progress;
    std::uint64_t total;

    // False when the progress asks to stop.
    bool goOn(std::uint64_t done) const {
        return progress.report == nullptr ||
               progress.report(progress.context, std::int64_t(done), std::int64_t(total)) == kLoadGoOn;
    }
};

// Reads `bytes` of the body at `offset` into `body`, a step at a time. 0, or
// the refusal (kFileLoadCancelled when the progress asked to stop).
std::int32_t readBody(int fd, const char* name, unsigned char* body, std::uint64_t bytes, std::uint64_t offset,
                      const LoadSteps& steps, Outcome* status) {
    const std::uint64_t readSteps = steps.total / 2;
    for (std::uint64_t at = 0; at < bytes;) {
        const std::size_t n = std::size_t(std::min<std::uint64_t>(kBytesPerStep, bytes - at));
        const ssize_t got = readFullyAt(fd, body + at, n, off_t(offset + at));
        if (got < 0) return reportSystemError(status, kFileReadFailed, name, errno);
        // The file shrank since fstat.
        if (std::size_t(got) < n) return refuse(status, kFileSceneTruncated, name);
        at += n;
        // In whole figure-frames, so that the last read reaches half the total.
        if (!steps.goOn(at == bytes ? readSteps : std::uint64_t(double(readSteps) * double(at) / double(bytes)))) {
            return reportFailure(status, kFileLoadCancelled, name);
        }
    }
    return 0;
}

// Decodes every figure's frames from `body` (the timing, then the poses,
// then the placements); false with the first value that is not finite, in
// the file's order, in *badFigure and *badFrame, or when the progress asks
// to stop (*cancelled).
bool decodeFigures(const unsigned char* body, std::size_t frames, Storage& storage, const LoadSteps& steps,
                   bool* cancelled, std::size_t* badFigure, std::size_t* badFrame) {
    const std::size_t figures = storage.poses.size();
    const unsigned char* timing = body;
    const unsigned char* poses = timing + frames * kTimingBytes;
    const unsigned char* placements = poses + figures * frames * kLimbBlocksBytes;
    std::uint64_t done = steps.total / 2;
    std::size_t sinceReport = 0;
    for (std::size_t f = 0; f < figures; ++f) {
        FrameList& list = storage.poses[f];
        list.resize(frames);
        OrientationBuilder orientations;
        for (std::size_t i = 0; i < frames; ++i) {
            Frame& frame = list[i];
            decodeTiming(timing + i * kTimingBytes, frame);
            if (!decodeLimbBlocks(poses + (f * frames + i) * kLimbBlocksBytes, frame)) {
                *badFigure = f, *badFrame = i;
                return false;
            }
            linkHierarchy(frame, kLimbParents);
            orientations.build(frame);
            ++done;
            if (++sinceReport == kFigureFramesPerStep) {
                sinceReport = 0;
                if (!steps.goOn(done)) {
                    *cancelled = true;
                    return false;
                }
            }
        }
    }
    for (std::size_t f = 0; f < figures; ++f) {
        PlacementList& list = storage.placements[f];
        list.resize(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            if (!decodePlacement(placements + (f * frames + i) * kPlacementBytes, list[i])) {
                *badFigure = f, *badFrame = i;
                return false;
            }
        }
    }
    if (!steps.goOn(steps.total)) {
        *cancelled = true;
        return false;
    }
    return true;
}

std::int32_t readOpenScene(int fd, const char* name, Scene& scene, Outcome* status, const LoadProgress& progress) {
    struct stat info {};
    if (checkFileToRead(fd, name, &info, status) != 0) return -1;

    unsigned char header[kHeaderBytes];
    const ssize_t got = readFullyAt(fd, header, kHeaderBytes, 0);
    if (got < 0) return reportSystemError(status, kFileReadFailed, name, errno);
    if (std::size_t(got) < sizeof kMagic || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return refuse(status, kFileNotScene, name);
    }
    if (std::size_t(got) < kHeaderBytes) return refuse(status, kFileSceneTruncated, name);
    const std::uint32_t version = decodeU32(header + kVersionOffset);
    if (version == 0) return refuse(status, kFileNotScene, name);
    if (version > kSceneFileVersion) return refuse(status, kFileSceneVersion, name);
    const auto figureCount = static_cast<std::int32_t>(decodeU32(header + kFigureCountOffset));
    const auto frameCount = static_cast<std::int32_t>(decodeU32(header + kFrameCountOffset));
    if (figureCount < 1 || figureCount > kMaxFigures) return refuse(status, kFileFigureCount, name, figureCount);
    if (frameCount < 0) return refuse(status, kFileFrameCount, name, 0, 0, frameCount);

    std::vector<Entry> entries;
    std::uint64_t bodyStart = 0;
    if (readEntries(fd, name, figureCount, entries, &bodyStart, status) != 0) return -1;
    // The counts against the file's length before any storage is made.
    const std::size_t frames = std::size_t(frameCount);
    const std::uint64_t bodyBytes = std::uint64_t(frames) * (kTimingBytes + std::size_t(figureCount) * kFigureFrameBytes);
    if (std::uint64_t(info.st_size) < bodyStart + bodyBytes) return refuse(status, kFileSceneTruncated, name);

    Storage storage;
    if (!reserveFigures(storage, entries.size(), frames)) return refuse(status, kFileNoMemory, name, 0, 0, frameCount);
    std::unique_ptr<unsigned char[]> body(new (std::nothrow) unsigned char[std::max<std::uint64_t>(bodyBytes, 1)]);
    if (!body) return refuse(status, kFileNoMemory, name, 0, 0, frameCount);
    const LoadSteps steps{progress, 2 * std::max<std::uint64_t>(std::uint64_t(frames) * entries.size(), 1)};
    if (readBody(fd, name, body.get(), bodyBytes, bodyStart, steps, status) != 0) return -1;

    bool cancelled = false;
    std::size_t badFigure = 0;
    std::size_t badFrame = 0;
    if (!decodeFigures(body.get(), frames, storage, steps, &cancelled, &badFigure, &badFrame)) {
        if (cancelled) return reportFailure(status, kFileLoadCancelled, name);
        return refuse(status, kFileSceneNotFinite, name, std::int64_t(badFigure), std::int64_t(badFrame));
    }
    std::vector<SceneFigure> figures(entries.size());
    for (std::size_t f = 0; f < figures.size(); ++f) {
        figures[f].name = std::move(entries[f].name);
        figures[f].colour = entries[f].colour;
        figures[f].poses.assignAll(std::move(storage.poses[f]));
        figures[f].placements = std::move(storage.placements[f]);
        // As a loaded animation's: no transition prepared, the rig's parents.
        for (int k = 0; k < kLimbCount; ++k) figures[f].poses.blendFrame.limbs[k].parent = kLimbParents[k];
    }
    // From here on the document changes.
    scene = Scene::ofFigures(std::move(figures));
    reportSuccess(status);
    return frameCount;
}

// The file's bytes for safeReplaceFile, a block at a time, each piece whole
// within one block: the header with the figures' entries, each frame's
// timing, each figure-frame's limb blocks, each figure-frame's placement.
struct SceneEncoder {
    enum Part { kHead, kTiming, kPoses, kPlacements, kDone };

    const Scene* scene;
    int part = kHead;
    std::int32_t figure = 0;
    std::int32_t frame = 0;

    std::size_t headBytes() const {
        std::size_t bytes = kHeaderBytes;
        for (std::int32_t f = 0; f < scene->figureCount(); ++f) bytes += kEntryBytes + scene->name(f).size();
        return bytes;
    }
    std::size_t pieceBytes() const {
        switch (part) {
        case kHead:
            return headBytes();
        case kTiming:
            return kTimingBytes;
        case kPoses:
            return kLimbBlocksBytes;
        default:
            return kPlacementBytes;
        }
    }
    void encodeHead(unsigned char* out) const {
        std::memcpy(out, kMagic, sizeof kMagic);
        encodeU32(out + kVersionOffset, kSceneFileVersion);
        encodeU32(out + kFigureCountOffset, std::uint32_t(scene->figureCount()));
        encodeU32(out + kFrameCountOffset, std::uint32_t(scene->count()));
        out += kHeaderBytes;
        for (std::int32_t f = 0; f < scene->figureCount(); ++f) {
            const std::string& name = scene->name(f);
            *out++ = static_cast<unsigned char>(name.size());
            std::memcpy(out, name.data(), name.size());
            out += name.size();
            const Colour colour = scene->colour(f);
            *out++ = colour.r;
            *out++ = colour.g;
            *out++ = colour.b;
        }
    }
    // Writes the next piece and moves past it.
    void encodePiece(unsigned char* out) {
        switch (part) {
        case kHead:
            encodeHead(out);
            break;
        case kTiming:
            encodeTiming(scene->frameAt(0, frame), out);
            break;
        case kPoses:
            encodeLimbBlocks(scene->frameAt(figure, frame), out);
            break;
        default:
            encodePlacement(scene->placementAt(figure, frame), out);
            break;
        }
        advance();
    }
    void advance() {
        const bool perFigure = part == kPoses || part == kPlacements;
        if (part != kHead && ++frame < scene->count()) return;
        frame = 0;
        if (perFigure && ++figure < scene->figureCount()) return;
        figure = 0;
        ++part;
        // A part without pieces: no frames.
        while (part != kDone && scene->count() == 0) ++part;
    }

    static std::size_t fill(void* context, unsigned char* block, std::size_t capacity) {
        SceneEncoder& encoder = *static_cast<SceneEncoder*>(context);
        std::size_t used = 0;
        while (encoder.part != kDone && used + encoder.pieceBytes() <= capacity) {
            const std::size_t bytes = encoder.pieceBytes();
            encoder.encodePiece(block + used);
            used += bytes;
        }
        return used;
    }
};

static_assert(kReplaceBlockSize >= kHeaderBytes + kMaxFigures * (kEntryBytes + kMaxFigureNameBytes),
              "a block holds the header and every figure's entry");

}  // namespace

std::int32_t loadScene(const char* name, Scene& scene, Outcome* status, const LoadProgress& progress) {
    if (name == nullptr || *name == '\0') return reportFailure(status, kFileNameEmpty, nullptr);
    Descriptor file(::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0) return reportSystemError(status, kFileCannotOpen, name, errno);
    return readOpenScene(file.fd, name, scene, status, progress);
}

std::int32_t loadOpenScene(int fd, const char* name, Scene& scene, Outcome* status, const LoadProgress& progress) {
    return readOpenScene(fd, name, scene, status, progress);
}

void encodeScene(const Scene& scene, std::vector<unsigned char>& bytes) {
    SceneEncoder encoder{&scene};
    bytes.clear();
    std::size_t used = 0;
    while (encoder.part != SceneEncoder::kDone) {
        bytes.resize(used + kReplaceBlockSize);
        used += SceneEncoder::fill(&encoder, bytes.data() + used, kReplaceBlockSize);
    }
    bytes.resize(used);
}

std::int32_t saveScene(const Scene& scene, const char* name, Outcome* status) {
    if (name == nullptr || *name == '\0') return reportFailure(status, kFileNameEmpty, nullptr);
    SceneEncoder encoder{&scene};
    return safeReplaceFile(name, ByteSource{&SceneEncoder::fill, &encoder}, status);
}

namespace {

bool endsWithNoCase(const std::string& name, const char* ending) {
    const std::size_t length = std::strlen(ending);
    return name.size() > length && strcasecmp(name.c_str() + name.size() - length, ending) == 0;
}

}  // namespace

bool isSceneFileName(const std::string& name) { return endsWithNoCase(name, ".zscene"); }

std::string sceneFileNameFor(const std::string& name) {
    const std::size_t kept = endsWithNoCase(name, ".sff") ? name.size() - 4 : name.size();
    return name.substr(0, kept) + ".zscene";
}
