// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/recovery_files.h"

#include <string>

// The recovery document: while the open document has unsaved changes, a copy
// of it is written to this editor's recovery files (recovery/recovery_files.h)
// at most 2 s after the oldest change the copy lacks, on a thread of its own
// so the preview goes on meanwhile. docs/recovery-files.md describes them.

// Starts keeping the copy in `directory` (made when missing); once the main
// loop runs, offers what editors that ended without saving left there
// (Recover / Discard).
// When no recovery files can be kept there, says why and goes on without.
void startRecovery(const std::string& directory);

// The document's unsaved state changed: with unsaved changes a write is
// scheduled; without, the copy is removed. While recovery is kept it
// follows every change of the session this way (editing/session_changes.h).
void followDocumentInRecovery();

// Ends recovery for the run. `keepUnsaved` (the end by a signal): changes
// not yet in the copy are written, and a copy of unsaved changes stays for
// the next start. Otherwise every recovery file of the run goes. Later calls
// do nothing.
void stopRecovery(bool keepUnsaved);

// Whether a write of the copy is under way (its end not yet taken in).
bool recoveryWriteRunning();

// This run's recovery files; null while recovery is not kept.
const RecoveryFiles* recoveryFiles();
