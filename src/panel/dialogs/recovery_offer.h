// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recovery/recovery_files.h"

// Offers, newest first, each document that an editor which ended without
// saving left beside `own` (this run's recovery files), in a dialog naming
// its time and frame count: Recover opens it as an unsaved document under
// its original name, and it becomes this run's recovery document; Discard
// deletes it; closing the dialog keeps it for a later start. After a Recover
// the rest wait for a later start. The dialog names the whole path a Save
// then writes to. A document that cannot be read (not a regular file of the
// user's, refused by the loader, a side file holding no file name) is
// offered for Discard once: Keep is remembered, and no later start asks.
void offerStaleRecoveries(const RecoveryFiles& own);

// The answers of the dialog besides GTK's own (closed: GTK_RESPONSE_DELETE_EVENT).
enum RecoveryAnswer { kRecoverAnswer = 1, kDiscardAnswer = 2, kKeepAnswer = 3 };
