// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Why an animation file could not be read or written. `reason` is a short
// sentence for the user, starting with the file name.
enum FileError : int {
    kFileOk = 0,
    kFileCannotOpen,      // missing, no permission, ...: reason carries strerror
    kFileNotRegular,      // a directory, device or FIFO
    kFileTruncated,       // ends before the last record it announces
    kFileNotFinite,       // an angle or a length is NaN or infinite
    kFileReadFailed,      // an I/O error while reading
    kFileWriteFailed,     // an I/O error while writing, flushing or closing
    kFileNameEmpty,       // no file name given
    kFileNoFrames,        // holds no frame where one is needed
    kFileSaveInterrupted, // an in-place save of it was cut short: maybe torn
    kFileNoMemory,        // its frames do not fit in the memory to be had
    kFileLoadCancelled,   // the load's progress asked to stop
};

struct FileStatus {
    int code = kFileOk;
    std::string reason;

    bool ok() const { return code == kFileOk; }
};
