// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/recovery_reason.h"

#include "reasons/formatted.h"

#include <libintl.h>

#include <cstring>

std::string describeRecoveryCode(const Outcome& status) {
    const char* path = status.name.c_str();
    switch (status.code) {
    case kRecoveryNoHome:
        return dgettext(kMessageDomain, "no directory for recovery files (HOME is not set)");
    case kRecoverySystemError:
        // TRANSLATORS: a file's name, then the system's reason, such as "No such file or directory".
        return formatted(dgettext(kMessageDomain, "%s: %s"), path, std::strerror(status.error));
    case kRecoveryLockFileGone:
        return formatted(dgettext(kMessageDomain, "%s: removed while it was being locked"), path);
    case kRecoveryIsLink:
        return formatted(dgettext(kMessageDomain, "%s: is a symbolic link"), path);
    case kRecoveryNotRegular:
        return formatted(dgettext(kMessageDomain, "%s: not a regular file"), path);
    case kRecoveryOtherUser:
        return formatted(dgettext(kMessageDomain, "%s: belongs to another user"), path);
    case kRecoveryNameTooLong:
        // TRANSLATORS: the file that should hold the name of the file the recovered work is saved to.
        return formatted(dgettext(kMessageDomain, "%s: longer than a file name may be"), path);
    case kRecoveryNameNotAbsolute:
        // TRANSLATORS: the file that should hold the name of the file the recovered work is saved to.
        return formatted(dgettext(kMessageDomain, "%s: holds no absolute file name"), path);
    }
    return std::string();
}
