// SPDX-License-Identifier: GPL-3.0-or-later
#include "reasons/recovery_reason.h"

#include "reasons/formatted.h"

#include <libintl.h>

#include <cstring>

std::string describeRecoveryStatus(const RecoveryStatus& status) {
    switch (static_cast<RecoveryError>(status.code)) {
    case kRecoveryOk:
    case kRecoveryErrorCount:
        break;
    case kRecoveryNoHome:
        return dgettext(kMessageDomain, "no directory for recovery files (HOME is not set)");
    case kRecoverySystemError:
        // TRANSLATORS: a file's name, then the system's reason, such as "No such file or directory".
        return formatted(dgettext(kMessageDomain, "%s: %s"), status.path.c_str(), std::strerror(status.error));
    case kRecoveryLockFileGone:
        return formatted(dgettext(kMessageDomain, "%s: removed while it was being locked"), status.path.c_str());
    }
    return std::string();
}
