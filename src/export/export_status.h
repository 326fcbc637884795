// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

// Why an export could not be made. `reason` is one sentence for the user.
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

struct ExportStatus {
    int code = kExportOk;
    std::string reason;

    bool ok() const { return code == kExportOk; }
    // Sets code and reason; returns -1, the failure result of every export call.
    int fail(int error, std::string why) {
        code = error;
        reason = std::move(why);
        return -1;
    }
};
