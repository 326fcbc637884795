// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Why an export could not be made: the kind, for the caller to act on, and
// the cause with what it names. The layer that shows it makes the sentence,
// in the user's language (reasons/export_reason.h).
enum ExportError : int {
    kExportOk = 0,
    kExportNoFrames,        // the animation holds no frame
    kExportEmptyLoop,       // every interval is 0: the loop lasts no time
    kExportBadOption,       // a rate, size, duration or loop count out of range
    kExportTooLong,         // one loop is longer than an export may be
    kExportUnknownFormat,   // no writer for the output's extension
    kExportNoGraphics,      // no offscreen OpenGL context could be made
    kExportNoMemory,        // no room for the drawing or its pictures
    kExportWriteFailed,     // the output cannot be created, written or renamed
    kExportInputRefused,    // the animation file could not be read
    kExportNotFinite,       // a joint lies at infinity: no motion file can hold it
    kExportCancelled,       // stopped on request before it was complete
    kExportOutputIsInput,   // the output is the animation file being exported
};

// One sentence each; the fields each names are given after it.
enum ExportCause : int {
    kNoExportCause = 0,
    kCauseNoFrames,             // -
    kCauseRateOutOfRange,       // numbers[0]: the rate asked for
    kCauseNegativeDuration,     // -
    kCauseEmptyLoop,            // -
    kCauseLoopTooLong,          // milliseconds: the loop's length
    kCauseTooManySamples,       // numbers[0]: the most there may be
    kCauseGifRateTooHigh,       // numbers[0]: the rate asked for
    kCauseGifTooLarge,          // -
    kCauseGifPlaysOutOfRange,   // -
    kCausePictureSizeOutOfRange,  // numbers: the width and height asked for, the largest width and height
    kCauseNoSurfacelessEgl,     // -
    kCauseEglDisplayFailed,     // error: EGL's
    kCauseEglConfigFailed,      // error: EGL's
    kCauseEglSurfaceFailed,     // error: EGL's
    kCauseEglContextFailed,     // error: EGL's
    kCauseFramebufferIncomplete,  // -
    kCauseNotRegularFile,       // name
    kCauseSystemError,          // name, error: errno
    kCauseOutputNotOpen,        // name
    kCauseGifNotEncoded,        // name, detail: giflib's message
    kCausePngNotEncoded,        // name, detail: libpng's message, if it gave one
    kCauseUnknownFormat,        // name, detail: the extensions known
    kCauseJointAtInfinity,      // milliseconds: when, numbers[0]: the limb
    kCauseCancelled,            // -
    kCauseNoMemoryForPicture,   // numbers: the width and height of the pictures
    kCauseOutputIsInput,        // name: the output, which is the animation file exported
    kExportCauseCount,          // not a cause: how many there are
};

struct ExportStatus {
    int code = kExportOk;
    int cause = kNoExportCause;
    std::string name;              // the file or folder it is about
    std::string detail;
    int error = 0;
    std::int64_t numbers[4] = {};
    double milliseconds = 0.0;

    bool ok() const { return code == kExportOk; }
    // Each sets the kind and the cause with what it names, the rest
    // cleared, and returns -1, the failure result of every export call.
    int fail(int kind, int why) {
        *this = ExportStatus{};
        code = kind;
        cause = why;
        return -1;
    }
    int failOn(int kind, int why, std::string file, int errorNumber = 0, std::string more = std::string()) {
        fail(kind, why);
        name = std::move(file);
        error = errorNumber;
        detail = std::move(more);
        return -1;
    }
    int failWith(int kind, int why, std::int64_t first, std::int64_t second = 0, std::int64_t third = 0,
                 std::int64_t fourth = 0) {
        fail(kind, why);
        numbers[0] = first;
        numbers[1] = second;
        numbers[2] = third;
        numbers[3] = fourth;
        return -1;
    }
    int failAt(int kind, int why, double atMilliseconds, std::int64_t number = 0) {
        fail(kind, why);
        milliseconds = atMilliseconds;
        numbers[0] = number;
        return -1;
    }
};
