// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Why an animation file could not be read or written. The code and the
// fields it names are all there is: the layer that shows them makes the
// sentence, in the user's language (reasons/file_reason.h).
enum FileError : int {
    kFileOk = 0,
    kFileCannotOpen,      // missing, no permission, ...: error
    kFileNotRegular,      // a directory (error EISDIR), device or FIFO (no error)
    kFileTruncated,       // ends after `frame` of the `frames` records it announces, or before its count
                          // (frames 0)
    kFileNotFinite,       // an angle or a length of `frame` is NaN or infinite
    kFileReadFailed,      // an I/O error while reading: error
    kFileWriteFailed,     // an I/O error while writing, flushing or closing: error; with a `copy`, while
                          // keeping the old contents there (and with an `otherCopy`, there too: `otherError`)
    kFileNameEmpty,       // no file name given
    kFileNoFrames,        // holds no frame where one is needed
    kFileSaveInterrupted, // an in-place save of it was cut short: maybe torn; its old contents are in `copy`,
                          // which cannot be read when `copyFault` says so
    kFileNoMemory,        // its `frames` frames do not fit in the memory to be had
    kFileLoadCancelled,   // the load's progress asked to stop
    kFileErrorCount,      // not a code: how many there are
};

// Why the copy of a file's old contents that a cut-short save left cannot be
// read (kFileSaveInterrupted).
enum KeptCopyFault : int {
    kCopyReadable = 0,
    kCopyUnreadable,      // the system refused it: error
    kCopyNotRegular,      // a link, directory, device or FIFO
    kCopyOtherUser,       // it belongs neither to the user nor to the file's owner
    kCopyFaultCount,      // not a fault: how many there are
};

struct FileStatus {
    int code = kFileOk;
    std::string name;         // the file, as it was given
    int error = 0;            // the system's errno, when it refused
    std::int64_t frame = 0;   // kFileTruncated: the frames read whole; kFileNotFinite: the frame at fault
    std::int64_t frames = 0;  // the frames the file announces (kFileTruncated, kFileNoMemory)
    std::string copy;         // the copy of the old contents (kFileSaveInterrupted, kFileWriteFailed)
    int copyFault = kCopyReadable;  // kFileSaveInterrupted: why `copy` cannot be read
    std::string otherCopy;    // kFileWriteFailed: the second place that could not take the old contents
    int otherError = 0;       // the system's errno there

    bool ok() const { return code == kFileOk; }
    // `error` about `file`, naming nothing else.
    static FileStatus of(int error, std::string file = std::string()) {
        FileStatus status;
        status.code = error;
        status.name = std::move(file);
        return status;
    }
};
