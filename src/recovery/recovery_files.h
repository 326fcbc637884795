// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/recovery_status.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

// The files one editor keeps in the recovery directory, all named after one
// stem "<start>-<pid>" (the start in microseconds since 1970, so a reused
// process id never meets an old stem):
//   <stem>.sff   the document, an animation file like any other
//   <stem>.name  the file the document was loaded from or saved to, as an
//                absolute path; empty for a document never saved
//   <stem>.lock  held with flock while the editor runs
struct RecoveryFiles {
    std::string directory;
    std::string stem;

    std::string document() const { return directory + "/" + stem + ".sff"; }
    std::string originalName() const { return directory + "/" + stem + ".name"; }
    std::string lock() const { return directory + "/" + stem + ".lock"; }
};

std::string recoveryStem(std::int64_t startMicroseconds, pid_t pid);
// Whether `stem` has the form recoveryStem gives.
bool isRecoveryStem(const std::string& stem);

// Replaces the side file with `name` (temporary file, then rename, so it is
// never half written). 0, or -1 with the reason in `why`.
int writeOriginalName(const RecoveryFiles& files, const std::string& name, RecoveryStatus& why);
// The side file's text; empty when it is missing or unreadable.
std::string readOriginalName(const RecoveryFiles& files);

// Removes the document and its side file; missing files are no error.
void removeRecoveryDocument(const RecoveryFiles& files);
