// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/pose_reason.h"

#include "anim/pose_library.h"
#include "reasons/formatted.h"

#include <libintl.h>

#include <cstring>

// Turns the outcome of naming, storing or deleting a pose into one translated sentence. Most codes
// have a fixed text; the rest fill in the length limit, or a path and the system's reason, through
// formatted. A code without a case gives an empty string.
std::string describePoseCode(const Outcome& status) {
    switch (status.code) {
    case kPoseNameEmpty:
        return dgettext(kMessageDomain, "a pose needs a name");
    case kPoseNameSlash:
        return dgettext(kMessageDomain, "a pose's name cannot hold '/'");
    case kPoseNameDot:
        return dgettext(kMessageDomain, "a pose's name cannot start with '.'");
    // The limit is cast to int because %d reads an int from the variable arguments; another width
    // would not match.
    case kPoseNameTooLong:
        return formatted(dgettext(kMessageDomain, "a pose's name can be at most %d bytes long"),
                         int(kMaxPoseNameBytes));
    case kPoseNameNotText:
        return dgettext(kMessageDomain, "a pose's name must be UTF-8 text without control characters");
    case kPoseNoHome:
        return dgettext(kMessageDomain,
                        "there is no folder for your poses: neither XDG_DATA_HOME nor HOME names one");
    // `status.name` holds the folder here but the pose's file in the next case, and `status.error`
    // must hold the errno value for strerror.
    case kPoseFolderFailed:
        // TRANSLATORS: the folder, then the system's reason.
        return formatted(dgettext(kMessageDomain, "the folder %s for your poses cannot be made: %s"),
                         status.name.c_str(), std::strerror(status.error));
    case kPoseDeleteFailed:
        // TRANSLATORS: the pose's file, then the system's reason.
        return formatted(dgettext(kMessageDomain, "%s cannot be removed: %s"), status.name.c_str(),
                         std::strerror(status.error));
    }
    return std::string();
}
