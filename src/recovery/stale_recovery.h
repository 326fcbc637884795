// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/recovery_files.h"
#include "recovery/recovery_lock.h"

#include <ctime>
#include <string>
#include <vector>

// A recovery document left by an editor that no longer runs (killed,
// crashed, ended by a signal), locked while this editor decides about it.
struct StaleRecovery {
    RecoveryFiles files;
    RecoveryLock lock;
    std::string originalName;   // empty for a document never saved
    bool scene = false;         // the document is a scene file (<stem>.zscene)
    std::time_t savedAt = 0;    // when its document file was last written
    // Why the set cannot be recovered: its document or side file is not a
    // regular file of the user's (a link, another user's) or its side file
    // holds no file name. ok() when it can be read.
    Outcome unreadable;
    // The user chose to keep it although it could not be read (<stem>.kept).
    bool keptUnreadable = false;
};

// The path of the left-behind document, of its kind.
inline std::string staleDocument(const StaleRecovery& stale) { return stale.files.documentOf(stale.scene); }

// The left-behind documents in `directory`, newest first, each locked; the
// sets of running editors and `ownStem` are left alone. What an ended editor
// left without a document (a lock file, a side file, a temporary file of a
// write cut short) is removed on the way.
std::vector<StaleRecovery> findStaleRecoveries(const std::string& directory, const std::string& ownStem);

// Deletes the set's files and lets it go.
void discardStaleRecovery(StaleRecovery& stale);

// Remembers that the user keeps a set that cannot be read, so that later
// starts do not ask about it again. 0, or -1 with the reason in `why`.
int keepUnreadableRecovery(const StaleRecovery& stale, Outcome* why);

// Makes the left-behind document `own`'s recovery document of the same kind, with its
// original name in `own`'s side file, then removes the rest of the stale set.
// 0, or -1 with the reason in `why` and the stale set as it was.
int adoptStaleRecovery(StaleRecovery& stale, const RecoveryFiles& own, Outcome* why);
