// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

// The files one editor keeps in the recovery directory, all named after one
// stem "<start>-<pid>" (the start in microseconds since 1970, so a reused
// process id never meets an old stem):
//   <stem>.sff   the document, an animation file like any other, or
//   <stem>.zscene  the document as a scene file while an animation file
//                cannot hold it (several figures, placements, names or
//                colours of its own); only one of the two is there
//   <stem>.name  the file the document was loaded from or saved to, as an
//                absolute path; empty for a document never saved
//   <stem>.lock  held with flock while the editor runs
//   <stem>.kept  only beside a document that cannot be read, once the user
//                chose to keep it: no later start asks about it again
// Each is a regular file of the user's, readable by the user alone (0600),
// and is never read or written through a symbolic link.
struct RecoveryFiles {
    std::string directory;
    std::string stem;

    std::string document() const { return directory + "/" + stem + ".sff"; }
    std::string sceneDocument() const { return directory + "/" + stem + ".zscene"; }
    // The document of the kind asked for.
    std::string documentOf(bool scene) const { return scene ? sceneDocument() : document(); }
    std::string originalName() const { return directory + "/" + stem + ".name"; }
    std::string lock() const { return directory + "/" + stem + ".lock"; }
    std::string kept() const { return directory + "/" + stem + ".kept"; }
};

std::string recoveryStem(std::int64_t startMicroseconds, pid_t pid);
// Whether `stem` has the form recoveryStem gives.
bool isRecoveryStem(const std::string& stem);

// Opens `path` with `flags` (O_RDONLY, or O_RDWR | O_CREAT, which makes it
// with 0600) when it is a regular file that belongs to the user, never
// through a symbolic link. The descriptor, or -1 with the reason in `why`
// (kRecoveryIsLink, kRecoveryNotRegular, kRecoveryOtherUser,
// kRecoverySystemError).
int openRecoveryFile(const std::string& path, int flags, Outcome* why);

// Makes the `size` bytes at `data` the whole contents of `path`, readable by
// the user alone: written to "<path>.tmp", flushed and renamed over `path`,
// so it is never half written, and a symbolic link at `path` is replaced,
// never followed. 0, or -1 with the reason in `why`.
int replaceRecoveryFile(const std::string& path, const void* data, std::size_t size, Outcome* why);

// Replaces the side file with `name`. 0, or -1 with the reason in `why`.
int writeOriginalName(const RecoveryFiles& files, const std::string& name, Outcome* why);
// The side file's text into `name`: empty when the file is missing. -1 with
// the reason in `why` when it cannot be read as openRecoveryFile reads, or
// holds no absolute file name of less than PATH_MAX bytes (kRecoveryNameTooLong,
// and it is then not read beyond that; kRecoveryNameNotAbsolute).
int readOriginalName(const RecoveryFiles& files, std::string& name, Outcome* why);

// Removes the document of either kind and its side file; missing files are
// no error.
void removeRecoveryDocument(const RecoveryFiles& files);
