// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/recovery_copy.h"

#include "editing/editing_session.h"

// Chooses how much of the document the recovery snapshot must secure before a change: just the
// frames named by the change for the listed actions, or everything otherwise. It has to run while
// the old values are still in place.
void secureForRecovery(const DocumentChange& change) {
    switch (change.action) {
    case kChangeXyAngle:
    case kChangeYzAngle:
    case kChangeZxAngle:
    case kChangeLength:
    case kTurnLimb:
    case kMirrorPose:
    case kCopyRightToLeft:
    case kCopyLeftToRight:
    case kResetLimb:
    case kResetFrame:
    case kChangeInterval:
    case kChangeFrequency:
    case kChangeEasing:
    case kPasteFrame:
    case kChangePositionX:
    case kChangePositionY:
    case kChangePositionZ:
    case kChangeFacing:
    case kMoveFigure:
    case kTurnFigure:
    case kShortestTurns:
        session.recoverySnapshot.secure(change.first, change.removed);
        break;
    // An action not listed above lands here, which copies more but misses no frame.
    default:
        session.recoverySnapshot.secureAll();
        break;
    }
}

void secureDocumentForRecovery() { session.recoverySnapshot.secureAll(); }
