// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/document_change.h"

// Before every change of the document: a recovery copy being made on its
// writing thread from session.recoverySnapshot gets the frames the change
// alters in place first (a limb, a transition, a Paste), or all of them when
// the change adds, removes or moves frames; so the copy is the document of
// one moment. At once when no copy is being made. beginDocumentChange calls
// the first, undo and redo the second.
void secureForRecovery(const DocumentChange& change);
void secureDocumentForRecovery();
