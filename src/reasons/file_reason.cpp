// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/file_reason.h"

#include "reasons/formatted.h"

#include <libintl.h>

#include <cstring>

namespace {

// Turns the outcome of reading or writing a file into one translated sentence. describeFileCode
// chooses the message by code, hands failures reported by the system to systemFailure, and leaves
// a save that was cut short to saveInterrupted, which chooses again by the state of the kept copy.
// Messages with arguments are translated first and then filled in by formatted, so the arguments
// must match the placeholders in type and order.
const char* nameOf(const Outcome& status) { return status.name.c_str(); }

// The system's own words for errno, in the user's language as the C
// library has them.
std::string systemFailure(const Outcome& status) {
    // TRANSLATORS: a file's name, then the system's reason, such as "No such file or directory".
    return formatted(dgettext(kMessageDomain, "%s: %s"), nameOf(status), std::strerror(status.error));
}

// dngettext wants its count unsigned. The result only picks the plural form, in English "frame"
// for 1 and "frames" for 5; the number printed is the signed one, so a negative count would still
// be shown as it is.
unsigned long plural(std::int64_t n) { return static_cast<unsigned long>(n); }

// The file, then the copy of its old contents.
std::string saveInterrupted(const Outcome& status) {
    const char* copy = status.copy.c_str();
    // The switch has a case per known fault and no default: a value without a label leaves it and
    // gets the sentence at the end.
    switch (static_cast<KeptCopyFault>(status.copyFault)) {
    // These leave the switch for the last sentence, which names the copy and gives no reason
    // against it.
    case kCopyReadable:
    case kCopyFaultCount:
        break;
    case kCopyUnreadable:
        // TRANSLATORS: the last %s is the system's reason, such as "Permission denied".
        return formatted(dgettext(kMessageDomain, "%s: a save into it was cut short, so it may be torn; its old "
                                                  "contents in %s cannot be read: %s"),
                         nameOf(status), copy, std::strerror(status.error));
    // Here and in the next case the reason is part of the sentence, so `status.error` is not read.
    case kCopyNotRegular:
        return formatted(dgettext(kMessageDomain, "%s: a save into it was cut short, so it may be torn; its old "
                                                  "contents in %s cannot be read: not a regular file"),
                         nameOf(status), copy);
    case kCopyOtherUser:
        return formatted(dgettext(kMessageDomain, "%s: a save into it was cut short, so it may be torn; its old "
                                                  "contents in %s cannot be read: it belongs to another user"),
                         nameOf(status), copy);
    }
    return formatted(
        dgettext(kMessageDomain, "%s: a save into it was cut short, so it may be torn; its old contents are in %s"),
        nameOf(status), copy);
}

}  // namespace

std::string describeFileCode(const Outcome& status) {
    // Widened to long long because %lld demands exactly that type in a variable argument list,
    // whatever type the outcome stores.
    const long long frame = status.frame;
    const long long frames = status.frames;
    switch (status.code) {
    case kFileCannotOpen:
    case kFileReadFailed:
        return systemFailure(status);
    case kFileNotRegular:
        // A system error, if there is one, says more than the fixed sentence, so it goes first.
        if (status.error != 0) return systemFailure(status);
        return formatted(dgettext(kMessageDomain, "%s: not a regular file"), nameOf(status));
    case kFileTruncated:
        // With no announced frames there is nothing to count against, so the sentence speaks of
        // the frame count itself. Otherwise the plural follows the announced total, not the frames
        // read: 2 of 5 gives "file ends after 2 of 5 frames".
        if (status.frames == 0) {
            return formatted(dgettext(kMessageDomain, "%s: file ends before its frame count"), nameOf(status));
        }
        // TRANSLATORS: the frames read whole, then the frames the file announces.
        return formatted(dngettext(kMessageDomain, "%s: file ends after %lld of %lld frame",
                                   "%s: file ends after %lld of %lld frames", plural(frames)),
                         nameOf(status), frame, frames);
    case kFileNotFinite:
        // TRANSLATORS: the frames are counted from 0.
        return formatted(dgettext(kMessageDomain, "%s: frame %lld holds a value that is not a finite number"),
                         nameOf(status), frame);
    // Three cases, told apart by which paths are filled: no copy path means the system's reason
    // for the file alone; one path, that the old contents could not be kept there; two paths, that
    // both places failed, each with its own error number.
    case kFileWriteFailed: {
        if (status.copy.empty()) return systemFailure(status);
        // Copied into a string because strerror may reuse its buffer: the second call below, for
        // `otherError`, could otherwise change the first reason before it is printed.
        const std::string why = std::strerror(status.error);
        if (status.otherCopy.empty()) {
            return formatted(dgettext(kMessageDomain, "%s: cannot keep the old contents in %s: %s"), nameOf(status),
                             status.copy.c_str(), why.c_str());
        }
        // TRANSLATORS: the file, then each place tried for its old contents with the system's reason there.
        return formatted(dgettext(kMessageDomain, "%s: cannot keep the old contents in %s: %s, nor in %s: %s"),
                         nameOf(status), status.copy.c_str(), why.c_str(), status.otherCopy.c_str(),
                         std::strerror(status.otherError));
    }
    case kFileNameEmpty:
        return dgettext(kMessageDomain, "no file name given");
    case kFileNoFrames:
        return formatted(dgettext(kMessageDomain, "%s: file holds no frames"), nameOf(status));
    case kFileNoFramesAtStart:
        return formatted(dgettext(kMessageDomain, "%s: holds no frames"), nameOf(status));
    case kFileSaveInterrupted:
        return saveInterrupted(status);
    case kFileLoadCancelled:
        // TRANSLATORS: the file whose load was stopped on request.
        return formatted(dgettext(kMessageDomain, "%s: load cancelled"), nameOf(status));
    case kFileNotScene:
        return formatted(dgettext(kMessageDomain, "%s: not a scene file"), nameOf(status));
    case kFileSceneVersion:
        return formatted(dgettext(kMessageDomain, "%s: written by a later version of Zorvalit"), nameOf(status));
    case kFileFigureCount:
        // TRANSLATORS: the figures the file announces.
        return formatted(dgettext(kMessageDomain, "%s: holds %lld figures, but a scene holds 1 to 64"),
                         nameOf(status), static_cast<long long>(status.numbers[0]));
    // Prints the signed count, so an announced -3 appears as (-3).
    case kFileFrameCount:
        return formatted(dgettext(kMessageDomain, "%s: announces a frame count below zero (%lld)"), nameOf(status),
                         frames);
    case kFileSceneTruncated:
        return formatted(dgettext(kMessageDomain, "%s: file ends before the figures and frames it announces"),
                         nameOf(status));
    // `numbers[0]` counts figures from 0 and the sentence from 1, so index 0 is shown as figure 1.
    case kFileFigureName:
        // TRANSLATORS: the figures are counted from 1.
        return formatted(dgettext(kMessageDomain, "%s: figure %lld has a name that is empty, holds '/' or is not "
                                                  "UTF-8 text"),
                         nameOf(status), static_cast<long long>(status.numbers[0] + 1));
    case kFileFigureNameTaken:
        return formatted(dgettext(kMessageDomain, "%s: figure %lld has the name of an earlier figure"),
                         nameOf(status), static_cast<long long>(status.numbers[0] + 1));
    // Only the figure's number is raised by one; the frame keeps its count from 0, so index 1 in
    // frame 0 reads "figure 2" and "frame 0".
    case kFileSceneNotFinite:
        // TRANSLATORS: the figures are counted from 1, the frames from 0.
        return formatted(dgettext(kMessageDomain, "%s: figure %lld holds a value that is not a finite number in "
                                                  "frame %lld"),
                         nameOf(status), static_cast<long long>(status.numbers[0] + 1), frame);
    // `frames` is used twice, once to choose the plural form and once as the number shown.
    case kFileNoMemory:
        return formatted(dngettext(kMessageDomain, "%s: not enough memory for %lld frame",
                                   "%s: not enough memory for %lld frames", plural(frames)),
                         nameOf(status), frames);
    }
    // Reached by a code without a case above; callers get an empty string, not a general message.
    return std::string();
}
