// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Why an animation file could not be read or written, an export made or the
// recovery files kept: one code, and the fields it names. The layer that
// shows it makes the sentence, in the user's language (reasons/reason.h).
// Each call that can fail takes an `Outcome*` and returns -1 with it filled
// in; the file calls take null for none.
enum OutcomeCode : int {
    kOk = 0,

    // The animation file.
    kFileCannotOpen = 100,  // name: missing, no permission, ...: error
    kFileNotRegular,        // name: a directory (error EISDIR), device or FIFO (no error)
    kFileTruncated,         // name: ends after `frame` of the `frames` records it announces, or before its
                            // count (frames 0)
    kFileNotFinite,         // name: an angle or a length of `frame` is NaN or infinite
    kFileReadFailed,        // name: an I/O error while reading: error
    kFileWriteFailed,       // name: an I/O error while writing, flushing or closing: error; with a `copy`, while
                            // keeping the old contents there (and with an `otherCopy`, there too: `otherError`)
    kFileNameEmpty,         // no file name given
    kFileNoFrames,          // name: holds no frame where one is needed
    kFileSaveInterrupted,   // name: an in-place save of it was cut short: maybe torn; its old contents are in
                            // `copy`, which cannot be read when `copyFault` says so (with error)
    kFileNoMemory,          // name: its `frames` frames do not fit in the memory to be had
    kFileLoadCancelled,     // name: the load's progress asked to stop
    kFileNoFramesAtStart,   // name: the file to start with holds no frame (said in words of its own)
    // A scene file's own (anim/scene_file.h); numbers[0] counts figures from 0.
    kFileNotScene,          // name: does not start as a scene file does
    kFileSceneVersion,      // name: a later version of the scene file than this reader knows
    kFileFigureCount,       // name: announces numbers[0] figures, not 1 to 64
    kFileFrameCount,        // name: announces `frames` frames, below zero
    kFileSceneTruncated,    // name: ends before what its counts and names announce
    kFileFigureName,        // name: the name of figure numbers[0] is empty, holds '/' or is not UTF-8
    kFileFigureNameTaken,   // name: figure numbers[0] has the name of an earlier figure
    kFileSceneNotFinite,    // name: a value of figure numbers[0] in `frame` is NaN or infinite
    kFileCodeEnd,           // not a code: one past the animation file's

    // The export, one code for each sentence.
    kExportNoFrames = 200,         // the animation holds no frame
    kExportRateOutOfRange,         // numbers[0]: the rate asked for
    kExportNegativeDuration,       // -
    kExportEmptyLoop,              // every interval is 0: the loop lasts no time
    kExportLoopTooLong,            // milliseconds: the loop's length, longer than an export may be
    kExportTooManySamples,         // numbers[0]: the most there may be
    kExportGifRateTooHigh,         // numbers[0]: the rate asked for
    kExportGifTooLarge,            // -
    kExportGifPlaysOutOfRange,     // -
    kExportPictureSizeOutOfRange,  // numbers: the width and height asked for, the largest width and height
    kExportNoSurfacelessEgl,       // -
    kExportEglDisplayFailed,       // error: EGL's
    kExportEglConfigFailed,        // error: EGL's
    kExportEglSurfaceFailed,       // error: EGL's
    kExportEglContextFailed,       // error: EGL's
    kExportFramebufferIncomplete,  // -
    kExportNotRegularFile,         // name
    kExportSystemError,            // name, error: errno
    kExportOutputNotOpen,          // name
    kExportGifNotEncoded,          // name, detail: giflib's message
    kExportPngNotEncoded,          // name, detail: libpng's message, if it gave one
    kExportUnknownFormat,          // name, detail: the extensions known
    kExportJointAtInfinity,        // milliseconds: when, numbers[0]: the limb
    kExportCancelled,              // stopped on request before it was complete
    kExportNoMemoryForPicture,     // numbers: the width and height of the pictures
    kExportOutputIsInput,          // name: the output, which is the animation file exported
    kExportVideoOddSize,           // numbers: the width and height asked for, one of them odd
    kExportVideoNoEncoder,         // name, detail: the encoder FFmpeg lacks
    kExportVideoNotEncoded,        // name, detail: FFmpeg's message
    kExportNoSuchFigure,           // detail: the figure asked for by name; numbers[0]: the scene's figures
    kExportFigureOutOfRange,       // numbers[0]: the figure asked for by number, numbers[1]: the scene's figures
    kExportTransparentNotPicture,  // name: the output, of a format other than PNG and GIF
    kExportCodeEnd,                // not a code: one past the export's

    // The recovery files.
    kRecoveryNoHome = 300,     // neither XDG_STATE_HOME nor HOME gives a directory
    kRecoverySystemError,      // the system refused `name` with `error`
    kRecoveryLockFileGone,     // `name`, the lock file, was removed while it was being locked
    kRecoveryIsLink,           // `name` is a symbolic link, which recovery never follows
    kRecoveryNotRegular,       // `name` is a directory, device or FIFO
    kRecoveryOtherUser,        // `name` belongs to another user
    kRecoveryNameTooLong,      // `name`, a side file, is longer than a file name may be
    kRecoveryNameNotAbsolute,  // `name`, a side file, holds no absolute file name
    kRecoveryCodeEnd,          // not a code: one past the recovery files'

    // A scene's figures (anim/scene.h).
    kSceneFull = 400,    // already 64 figures
    kSceneLastFigure,    // the only figure cannot go
    kSceneNameEmpty,     // -
    kSceneNameSlash,     // a name holds '/'
    kSceneNameTooLong,   // a name longer than 255 bytes
    kSceneNameNotText,   // a name that is not UTF-8
    kSceneNameTaken,     // another figure has the name
    kSceneNeedsSceneFile, // an animation file cannot hold the scene
    kSceneEveryFrame,    // every frame selected for deletion: a figure keeps one
    kSceneCodeEnd,       // not a code: one past the scene's

    // The poses of the Pose menu (anim/pose_library.h).
    kPoseNameEmpty = 500,  // -
    kPoseNameSlash,        // a name holds '/'
    kPoseNameDot,          // a name starts with '.', which would hide its file
    kPoseNameTooLong,      // a name longer than numbers[0] bytes
    kPoseNameNotText,      // a name that is not UTF-8 or holds a control character
    kPoseNoHome,           // neither XDG_DATA_HOME nor HOME gives a folder for the user's poses
    kPoseFolderFailed,     // name: the folder of the user's poses could not be made: error
    kPoseDeleteFailed,     // name: the pose's file could not be removed: error
    kPoseCodeEnd,          // not a code: one past the poses'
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

struct Outcome {
    int code = kOk;
    std::string name;               // the file or folder it is about, as it was given
    int error = 0;                  // the system's errno when it refused, or EGL's error
    std::int64_t frame = 0;         // kFileTruncated: the frames read whole; kFileNotFinite: the frame at fault
    std::int64_t frames = 0;        // the frames the file announces (kFileTruncated, kFileNoMemory)
    std::string copy;               // the copy of the old contents (kFileSaveInterrupted, kFileWriteFailed)
    int copyFault = kCopyReadable;  // kFileSaveInterrupted: why `copy` cannot be read
    std::string otherCopy;          // kFileWriteFailed: the second place that could not take the old contents
    int otherError = 0;             // the system's errno there
    std::string detail;             // a library's own message, or the extensions known
    std::int64_t numbers[4] = {};   // rates, sizes, a limb
    double milliseconds = 0.0;      // a length or a moment of the animation

    bool ok() const { return code == kOk; }
    // `code` about `file`, naming nothing else.
    static Outcome of(int code, std::string file = std::string()) {
        Outcome status;
        status.code = code;
        status.name = std::move(file);
        return status;
    }
    // Each sets the code with what it names, the rest cleared, and returns
    // -1, the failure result of the calls that fill an Outcome.
    int fail(int why) {
        *this = Outcome{};
        code = why;
        return -1;
    }
    int failOn(int why, std::string file, int errorNumber = 0, std::string more = std::string()) {
        fail(why);
        name = std::move(file);
        error = errorNumber;
        detail = std::move(more);
        return -1;
    }
    int failWith(int why, std::int64_t first, std::int64_t second = 0, std::int64_t third = 0,
                 std::int64_t fourth = 0) {
        fail(why);
        numbers[0] = first;
        numbers[1] = second;
        numbers[2] = third;
        numbers[3] = fourth;
        return -1;
    }
    int failAt(int why, double atMilliseconds, std::int64_t number = 0) {
        fail(why);
        milliseconds = atMilliseconds;
        numbers[0] = number;
        return -1;
    }
};
